#pragma once
// The fighter's look, built from primitives: a small skeleton (hips, torso, head, two arms and two
// legs, each a pivot with a capsule or sphere on it) that the animator's clips turn, the dash
// trail, the knocked smoke, the charging glow, the hit bursts, landing dust and the aim arrow.
#include <memory>

namespace engine {
class GameObject;
class LineRenderer;
class Material;
}  // namespace engine

namespace gameplay {

class PlayerCharacter;
class PlayerEffect;

struct StickFigure {
    // Builds the skeleton, its renderers and the animator under `root` (the "Character" child).
    static PlayerCharacter& Build(engine::GameObject& root);
    // The fighter's effect objects, hooked into its PlayerEffect.
    static void BuildEffects(engine::GameObject& fighter, PlayerEffect& effect);
    // The aim arrow: a line of three points drawn over the scene.
    // The templates of the one-shot effects PlayerEffect instantiates.
    static void RegisterEffectTemplates();

    static constexpr const char* kHitEffect = "Effects/fighter_hit";
    static constexpr const char* kStrongHitEffect = "Effects/fighter_hit_strong";
    static constexpr const char* kLandingEffect = "Effects/fighter_landing";
};

}  // namespace gameplay
