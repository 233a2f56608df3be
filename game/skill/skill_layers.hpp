#pragma once
// The physics layer of skill objects and who it meets.
#include "game/fighter/physics_layers.hpp"

namespace gameplay {

struct SkillLayers {
    // Skill objects meet hurt boxes (a hit), the ground and the platforms (a projectile ends there)
    // and nothing else: not the fighters' bodies, whose touch would end a projectile before it
    // reaches the hurt box around the same body; not other skills, so two projectiles never cancel;
    // not the default layer, where the arena keeps its ledge markers and trap volumes.
    static constexpr int kSkill = PhysicsLayers::kSkill;

    static void Setup();
};

}  // namespace gameplay
