/*
 * Builds the overlay object, keeps it across scene changes and returns it switched off, so
 * blocking() is false until someone activates it.
 */
#include "game/services/adz_touch_block.hpp"

#include "engine/core/prefab.hpp"

namespace orvane::adz {

engine::GameObject& AdzTouchBlock::Create() {
    engine::GameObject& go = engine::Build(kObjectName, [](engine::GameObject& root) {
        root.AddComponent<AdzTouchBlock>();
        if (buildVisuals) buildVisuals(root);
    });
    engine::DontDestroyOnLoad(go);
    go.SetActive(false);
    return go;
}

}  // namespace orvane::adz
