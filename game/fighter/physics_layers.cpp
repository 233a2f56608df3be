#include "game/fighter/physics_layers.hpp"

#include "engine/physics/physics.hpp"

namespace gameplay {

// The collision matrix (every pair not listed collides):
//
//            0   2   7   8   9   12
//   0  def   x   x   x   x   x   x
//   2  hit   x   x   .   .   .   .
//   7  rest  x   .   .   x   x   .
//   8  grnd  x   .   x   x   x   x
//   9  carr  x   .   x   x   x   x
//   12 dash  x   .   .   x   x   .
//
// - Fighters (7 and 12) never push one another, dashing or not. A hit is decided by the attack
//   area's trigger alone and its throw is the knockback formula's velocity; a body-to-body shove
//   would add to it (and let fighters stand on each other's heads). The idle attack still finds a
//   fighter ahead, because the front probe is a ray cast and ray casts ignore this matrix.
// - Fighters collide with the ground and the platforms (8, 9) whether dashing or not: a dash cannot
//   cut through the ground from below (the AI's "under the ground" escape relies on that).
// - Hurt boxes and attack areas (2) meet only each other and the default layer (skills and traps
//   look for hurt boxes there); they have no business with bodies or the ground.
//
// The fighter's capsule: radius 0.25, height 1.5, centred 0.75 above the feet. The ground probe is
// a sphere of the capsule's half-width starting 0.25 above the capsule's bottom, so with radius
// 0.25 the probe starts exactly at the bottom of the body and never inside the ground it looks for;
// 1.5 tall puts the hands above a ledge marker when the fighter hangs one unit below it.
void PhysicsLayers::Setup() {
    using engine::Physics;
    Physics::IgnoreLayerCollision(kPlayer, kPlayer, true);
    Physics::IgnoreLayerCollision(kPlayer, kDashing, true);
    Physics::IgnoreLayerCollision(kDashing, kDashing, true);
    for (int other : {kPlayer, kGround, kCarrier, kDashing}) Physics::IgnoreLayerCollision(kHitVolume, other, true);
}

}  // namespace gameplay

static_assert(gameplay::PhysicsLayers::kHitVolume == engine::Physics::kIgnoreRaycastLayer,
              "hurt boxes must stay invisible to default ray casts");
