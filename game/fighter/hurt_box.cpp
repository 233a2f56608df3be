/*
 * Finds the fighter above this collider on waking, or failing that the practice dummy, and passes
 * each hit on to it, handing back the damage that target reports.
 */
#include "game/fighter/hurt_box.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_dummy.hpp"

namespace gameplay {

void HurtBox::Awake() {
    _col = GetComponent<engine::Collider>();
    player = GetComponentInParent<Player>();
    if (!player) dummy = GetComponentInParent<PlayerDummy>();
}

float HurtBox::GotDamage(engine::Vector3 attackDir, float atkPoint, float atkImpact, bool isCritical, int attackerID) {
    if (auto* p = player.get()) return p->GotDamage(attackDir, atkPoint, atkImpact, isCritical, attackerID);
    if (auto* d = dummy.get()) return d->GotDamage(attackDir, atkPoint, atkImpact, isCritical, attackerID);
    // With neither owner the answer is -1, the same value a hit through an invisible target gives.
    return -1;
}

void HurtBox::GotDamage() { engine::Log::Info("got damage"); }

}  // namespace gameplay
