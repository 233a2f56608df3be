/*
 * Opens and closes a fighter's attack trigger and turns a contact into a plain hit, a clash or a
 * hit taken in return. Awake prepares the trigger and leaves it closed, Init ties it to its
 * fighter, and Active opens it facing the attack. OnTriggerEnter then weighs both fighters' attack
 * data, passes the damage on, reports it to whoever dealt it and closes the trigger.
 */
#include "game/fighter/player_attack_area.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/fighter/hurt_box.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_event.hpp"
#include "game/fighter/player_state.hpp"

namespace gameplay {

void PlayerAttackArea::Awake() {
    _col = GetComponent<engine::Collider>();
    if (_col) _col->SetIsTrigger(true);
    auto* body = GetComponent<engine::Rigidbody>();
    // A trigger without a body gets one here; kinematic, so forces and gravity do not move it.
    if (!body) body = &gameObject().AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    Inactive();
}

void PlayerAttackArea::Init(Player* player) {
    _player = player;
    // The collider is fetched in Awake, so Init has to come after it for the own hurt box to be
    // ignored.
    if (!_col || !player) return;
    if (HurtBox* own = player->hurtbox(); own && own->collider())
        engine::Physics::IgnoreCollision(*_col, *own->collider());
}

void PlayerAttackArea::Active() {
    if (_col) _col->SetEnabled(true);
    if (!_player) return;
    PlayerState& s = _player->state();
    engine::Vector3 dir = s.attackDirection();
    // A near-zero direction has no heading to look along, so the old rotation stays.
    if (engine::SqrMagnitude(dir) > 1e-10f) transform().SetRotation(engine::LookRotation(dir));
    _atkDamagePoint = s.attackDamagePoints();
    _atkImpact = s.attackImpact();
    _attackCritical = s.attackCritical();
}

void PlayerAttackArea::Inactive() {
    if (_col) _col->SetEnabled(false);
}

bool PlayerAttackArea::isActive() const { return _col && _col->enabled(); }

void PlayerAttackArea::OnTriggerEnter(engine::Collider& other) {
    if (!_player || !_col) return;
    PlayerState& mine = _player->state();
    // A second contact in the same step can arrive after the first has closed the trigger; it
    // stops here.
    if (mine.invisible || !_col->enabled()) return;
    PlayerState::AttackInfo a = mine.GetAttackInfo();
    HurtBox* hurt = other.gameObject().GetComponent<HurtBox>();
    if (!hurt) return;

    if (Player* p = hurt->player.get()) {
        if (p == _player) return;  // the pair is ignored; never hit oneself even if it was not
        PlayerState& theirs = p->state();
        if (theirs.invisible) return;
        // Charges are compared only against a dashing opponent. Result 0 is a clash, in which both
        // fighters are told of a hit with 0 damage; 2 means the other attack wins; other results
        // fall through to the plain hit below.
        if (p->IsDashing()) {
            PlayerState::AttackInfo b = theirs.GetAttackInfo();
            int result = PlayerState::CompareAttackInfo(a, b);
            if (result == 0) {
                Player* owner = _player;
                owner->OnAttackHitTarget(0, p->center());
                p->OnAttackHitTarget(0, owner->center());
                player::PlayerEvent::From from(owner->playerID());
                player::PlayerEvent::AttackCrash.Raise();
                Inactive();
                return;
            }
            if (result == 2) {
                // The roles are swapped: this fighter takes the opponent's attack, and the
                // opponent is told how much damage it did.
                float dmg = _player->GotDamage(b.direction, b.damagePoints, b.impact, b.isCritical, b.attackerID);
                p->OnAttackHitTarget(dmg, _player->center());
                Inactive();
                return;
            }
        }
    }
    // Also reached for a hurt box without a fighter behind it. The damage reported is what the
    // hurt box returned, which need not equal the points sent.
    float dmg = hurt->GotDamage(a.direction, a.damagePoints, a.impact, a.isCritical, a.attackerID);
    _player->OnAttackHitTarget(dmg, other.bounds().center);
    Inactive();
}

}  // namespace gameplay
