#include "game/skill/skill_trigger_on_contact.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/fighter/player.hpp"
#include "game/skill/skill.hpp"
#include "game/skill/skill_effects.hpp"

namespace gameplay {

void SkillTriggerOnContact::Awake() {
    if (!skill) skill = GetComponentInParent<Skill>();
}

void SkillTriggerOnContact::Start() {
    if (Skill* s = skill.get()) _lifeTime = s->_lifeTime;
}

void SkillTriggerOnContact::FixedUpdate() {
    Skill* s = skill.get();
    if (!s || _triggered) return;
    lifeTime -= engine::Time::fixedDeltaTime();
    if (lifeTime < 0) {
        Trigger();
        return;
    }
    s->_lifeTime = 1;
    int n = engine::Physics::OverlapSphereNonAlloc(transform().position(), radius, _found, triggerLayer);
    Player* owner = s->owner();
    bool other = false;
    for (int i = 0; i < n && !other; ++i) {
        // The owner's hurt box, and its attack area as it dashes away, do not set its own mine off.
        engine::GameObject& g = _found[static_cast<std::size_t>(i)]->gameObject();
        other = !(owner && g.GetComponentInParent<Player>() == owner);
    }
    if (other) {
        Trigger();
        return;
    }
    // Nobody near, or only the owner standing on it: it waits, and waiting is harmless.
    s->damageable = false;
}

void SkillTriggerOnContact::Trigger() {
    Skill* s = skill.get();
    if (!s) return;
    _triggered = true;
    s->damageable = true;
    s->_lifeTime = _lifeTime;
    if (engine::Rigidbody* body = s->rb()) {
        if (!body->isKinematic()) body->SetVelocity(engine::vec3::zero);
    }
    SkillEffects::Show(triggerEffect, transform().position(), engine::kIdentity);
    SkillSound::Play(sfx_Trigger, sfx_TriggerVolume);
    SetEnabled(false);
}

}  // namespace gameplay
