/*
 * Decides for each of the 32 physics layers whether skill objects collide with it, leaving on only
 * hit volumes, ground and carriers.
 */
#include "game/skill/skill_layers.hpp"

#include "engine/physics/physics.hpp"
#include "game/fighter/physics_layers.hpp"

namespace gameplay {

void SkillLayers::Setup() {
    for (int layer = 0; layer < 32; ++layer) {
        bool meets = layer == PhysicsLayers::kHitVolume || layer == PhysicsLayers::kGround ||
                     layer == PhysicsLayers::kCarrier;
        // Written for both outcomes, so a pair ignored earlier is switched back on.
        engine::Physics::IgnoreLayerCollision(kSkill, layer, !meets);
    }
}

}  // namespace gameplay
