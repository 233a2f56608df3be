/*
 * Moves a spike through two phases chosen by _isGround, which the collision callbacks write and
 * FixedUpdate reads. In the air it gets a vertical velocity, with box and trail off; on the ground
 * it is stepped along its forward axis with both on. _prevLifeTimes carries the skill's lifetime
 * across each fall.
 */
#include "game/skill/skill_frost_spike.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/particle_system.hpp"
#include "game/skill/skill.hpp"

namespace gameplay {

void Skill_FrostSpike::Start() {
    if (!_skill) _skill = GetComponentInParent<Skill>();
    if (auto* trail = _effect.get()) trail->Stop();
    rb = GetComponent<engine::Rigidbody>();
    // The box is the spike's hit volume: off while it falls, on while it slides.
    if (!_coll) _coll = GetComponentInChildren<engine::BoxCollider>(true);
    if (Skill* s = _skill.get()) _prevLifeTimes = s->_lifeTime;
}

void Skill_FrostSpike::FixedUpdate() {
    Skill* s = _skill.get();
    if (!s || s->isSkillEnded() || !rb) return;
    engine::ParticleSystem* trail = _effect.get();
    if (!_isGround) {
        if (_coll && _coll->enabled()) _coll->SetEnabled(false);
        rb->SetVelocity(engine::Vector3(0, _dropSpeed, 0));
        if (trail && trail->isPlaying()) trail->Stop();
        // Written back on every falling step, which undoes what was counted off since: 2 seconds
        // left at a ledge are still 2 on landing.
        s->_lifeTime = _prevLifeTimes;
        if (transform().position().y < kFloor) s->EndSkill();
    } else {
        if (_coll && !_coll->enabled()) _coll->SetEnabled(true);
        engine::Vector3 step = engine::Normalized(transform().forward()) * _speed * engine::Time::fixedDeltaTime();
        rb->MovePosition(rb->position() + step);
        if (trail && !trail->isPlaying()) trail->Play();
    }
}

void Skill_FrostSpike::OnCollisionEnter(const engine::Collision& /*collision*/) { _isGround = true; }

void Skill_FrostSpike::OnCollisionExit(const engine::Collision& /*collision*/) {
    _isGround = false;
    // The next fall holds the lifetime at this value, so time spent sliding stays spent.
    if (Skill* s = _skill.get()) _prevLifeTimes = s->_lifeTime;
}

}  // namespace gameplay
