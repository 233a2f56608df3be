/*
 * Turns trigger contacts into hits for the skill it belongs to. Start links hit box and skill and
 * makes the volume ignore its owner's hurt box; each contact then goes through DoDamage, which
 * either returns early or uses up the hit. The skill's damageable flag is the gate: it closes
 * after a hit, and only a multi-hit skill has it reopened here, by a routine.
 */
#include "game/skill/skill_hit_box.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "game/fighter/hurt_box.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_event.hpp"
#include "game/fighter/player_state.hpp"
#include "game/skill/skill.hpp"
#include "game/skill/skill_effects.hpp"

namespace gameplay {

using engine::Vector3;

bool SkillHitBox::damageable() const { return skill && skill->damageable; }
bool SkillHitBox::isMultipleHits() const { return skill && skill->_isMultipleHits; }
float SkillHitBox::multiHitDelay() const { return skill ? skill->_multiHitDelay : 0; }
bool SkillHitBox::thruObjects() const { return skill && skill->_thruObjects; }

// Looks up only the references still empty, once per use of the object, as Rearm clears _taken.
// DoDamage calls it too, so a contact that arrives before Start still finds its skill.
void SkillHitBox::Take() {
    if (_taken) return;
    _taken = true;
    if (!hitCollider) hitCollider = GetComponent<engine::Collider>();
    if (!skill) {
        Skill* s = GetComponent<Skill>();
        if (!s) s = transform().root()->gameObject().GetComponent<Skill>();
        skill = s;
    }
}

void SkillHitBox::Start() {
    Take();
    Skill* s = skill.get();
    if (!s) return;
    s->hitBox = this;
    Player* owner = s->owner();
    engine::Collider* own = hitCollider.get();
    if (owner && own)
        if (HurtBox* hurt = owner->hurtbox(); hurt && hurt->collider())
            engine::Physics::IgnoreCollision(*own, *hurt->collider(), true);
}

void SkillHitBox::DoDamage(engine::Collider& other) {
    Take();
    Skill* s = skill.get();
    if (!s || !s->damageable) return;
    // An attack area is a hit volume like this one, not an obstacle: a fighter dashing through a
    // projectile must meet it with its hurt box, not cancel it with the area in front of it.
    if (other.CompareTag("AttackArea")) return;

    Player* owner = s->owner();
    HurtBox* hurt = other.gameObject().GetComponent<HurtBox>();
    if (hurt) {
        // The owner is checked here as well, since Start can ignore the pair only when both
        // colliders are there.
        if (owner && hurt->player.get() == owner) return;
        Vector3 dir{0};
        switch (s->_impactDirection) {
            case Skill::ImpactDirection::Facing: dir = transform().forward(); break;
            // Toward the middle of the victim's hurt box: its pivot is at the feet, and a blast at
            // chest height would otherwise throw a victim beside it into the floor.
            case Skill::ImpactDirection::Center: dir = other.bounds().center - transform().position(); break;
            case Skill::ImpactDirection::Up: dir = engine::vec3::up; break;
            case Skill::ImpactDirection::Down: dir = engine::vec3::down; break;
        }
        dir = engine::Normalized(dir);
        float damage = hurt->GotDamage(dir, s->GetDamagePoint(), s->GetImpactPoint(), false,
                                       owner ? owner->playerID() : -1);
        if (Player* victim = hurt->player.get()) Skill::onHitFighter.Raise(*s, *victim, damage);
        // A hit that deals 0 has still raised onHitFighter and is still used up below; the hit
        // event, the combo count and the impact need real damage.
        if (damage > 0) {
            player::PlayerEvent::From from(owner ? owner->playerID() : -1);
            player::PlayerEvent::AttackHit.Raise(damage, false);
            if (owner) owner->state().setComboHitCount(owner->state().comboHitCount() + 1);
            s->ShowImpact(other.bounds().center);
        }
        // Halved on every accepted hit, so a multi-hit skill at speed 8 goes on at 4, then 2.
        if (s->_speedDownOnContact && s->_speed > 0) s->_speed *= 0.5f;
    } else {
        // Returns with damageable still on: passing through an object does not cost the skill its
        // hit.
        if (s->_thruObjects) return;
        SkillEffects::Show(s->_impactParticle, transform().position(), transform().rotation());
    }

    // Closed before either branch, because OnTriggerStay keeps offering the same contact and a
    // second fighter may be inside too.
    s->damageable = false;
    if (s->_isMultipleHits) {
        StartRoutine(MultiHitPause(s->_multiHitDelay));
    } else {
        s->EndSkill();
        if (engine::Collider* col = hitCollider.get()) col->SetEnabled(false);
        SetEnabled(false);
    }
}

engine::Routine SkillHitBox::MultiHitPause(float delay) {
    co_await engine::Wait(delay);
    // The skill may have ended or gone during the wait, so both are checked before the gate
    // reopens.
    if (Skill* s = skill.get(); s && !s->isSkillEnded()) s->damageable = true;
}

}  // namespace gameplay
