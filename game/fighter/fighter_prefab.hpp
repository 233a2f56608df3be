#pragma once
// The templates of the fighter: the fighter itself ("Prefabs/Player"), the touch control with its
// aim arrow ("Prefabs/PlayerControl"), the invulnerability effect ("Prefabs/PlayerGodMode") and
// the lobby's practice dummy ("Prefabs/PlayerDummy"). The game calls Register() once at start-up,
// after PhysicsLayers::Setup().
namespace engine {
class GameObject;
}

namespace gameplay {

struct FighterPrefab {
    static constexpr const char* kPlayer = "Prefabs/Player";
    static constexpr const char* kPlayerControl = "Prefabs/PlayerControl";
    static constexpr const char* kGodMode = "Prefabs/PlayerGodMode";

    // The capsule: see the layer matrix in physics_layers.cpp for why these sizes.
    static constexpr float kCapsuleRadius = 0.25f;
    static constexpr float kCapsuleHeight = 1.5f;

    static void Register();
    static void BuildPlayer(engine::GameObject& root);
    static void BuildPlayerControl(engine::GameObject& root);
    static void BuildGodMode(engine::GameObject& root);
};

}  // namespace gameplay
