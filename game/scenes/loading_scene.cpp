/*
 * Builds the loading scene: one root object carries both the scene manager and the screen, and the
 * manager gets pointers to the parts.
 */
#include "engine/core/game_object.hpp"
#include "game/flow/game_scene_manager.hpp"
#include "game/scenes/loading_screen_view.hpp"
#include "game/scenes/scenes.hpp"

namespace gameplay::scenes {

void BuildLoading(engine::Scene&) {
    auto& root = engine::GameObject::Create(std::string(kLoadingRoot));
    auto& loader = root.AddComponent<GameSceneManager>();
    const LoadingScreenView view = BuildLoadingScreenView(root);
    // Hidden before it is filled, so the content goes into an inactive panel.
    view.waitForOpponents->SetActive(false);
    detail::FillWaitForOpponents(*view.waitForOpponents);
    loader._iconBattle = view.iconBattle;
    loader._iconHome = view.iconHome;
    loader._waitForOpp = view.waitForOpponents;
}

}  // namespace gameplay::scenes
