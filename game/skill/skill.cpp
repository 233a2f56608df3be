/*
 * Takes a skill object through its life: Start finds its parts and creates its effects,
 * FixedUpdate moves it, and Update counts down its lifetime until EndSkill switches it off. After
 * a delay the object is destroyed or, when a pool keeps it, parked by LateUpdate. KeepBuilt and
 * Rearm bracket that reuse: the first stores the values a life uses up, the second puts them back.
 * The owner must be set before Start, which reads it.
 */
#include "game/skill/skill.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_character.hpp"
#include "game/fighter/player_state.hpp"
#include "game/progress/skill_info.hpp"
#include "game/progress/skill_manager.hpp"
#include "game/skill/skill_effects.hpp"
#include "game/skill/skill_hit_box.hpp"
#include "game/skill/skill_move_player.hpp"
#include "game/skill/skill_pool.hpp"

namespace gameplay {

using engine::Vector3;

std::string Skill::skillName() const { return SkillInfo::GetSkillName(_id); }

void Skill::SetOwner(Player* player) { _owner = player; }

float Skill::GetDamagePoint() const {
    // The owner's attack points are added after the level scaling, not scaled with it: a levelled
    // 30 with 12 attack points gives 42, and 30 without an owner.
    float d = SkillManager::DamageByLevel(skillLevel, _damagePoint);
    if (Player* p = _owner.get()) d += p->state().stats_attackPoints;
    return d;
}

float Skill::GetImpactPoint() const {
    float i = SkillManager::ImpactByLevel(skillLevel, _atkImpact);
    // Only the owner's share is multiplied: a levelled impact of 2, a stat of 3 and a multiplier
    // of 0.5 give 3.5.
    if (Player* p = _owner.get()) i += p->state().stats_attackImpact * _playerImpactMult;
    return i;
}

void Skill::Start() {
    _rigid = GetComponent<engine::Rigidbody>();
    Player* owner = _owner.get();
    if (owner) {
        if (auto* mover = GetComponent<SkillMovePlayer>()) {
            _playerControl = mover;
            mover->player = owner;
        }
    }
    if (damageable && !_skillEffect.empty()) {
        engine::Quaternion rot = transform().rotation();
        // The effect turns with the character's body when there is one, else with the owner's
        // facing; without an owner it takes the object's own rotation.
        if (owner) {
            PlayerCharacter* character = owner->playerCharacter.get();
            rot = character ? character->transform().rotation() : engine::LookRotation(owner->facing());
        }
        _skillEffectObj = SkillEffects::Held(SkillEffects::Show(_skillEffect, transform().position(), rot));
    }
    if (!_muzzleParticle.empty()) {
        Vector3 at = owner ? owner->center() : transform().position();
        engine::Quaternion rot = _muzzleParticleRotationToDirection ? transform().rotation() : engine::kIdentity;
        _muzzleObj = SkillEffects::Held(SkillEffects::Show(_muzzleParticle, at, rot));
    }
    if (!sfx_Start.empty()) SkillSound::Play(sfx_Start, sfx_StartVolume);
}

void Skill::FixedUpdate() {
    if (_isSkillEnded) return;
    const float dt = engine::Time::fixedDeltaTime();
    if (skillType == SkillType::Self) {
        Player* owner = _owner.get();
        // A Self skill has no place of its own, so without an owner it stays where it is.
        if (!owner) return;
        if (_rigid) _rigid->MovePosition(owner->center());
        else transform().SetPosition(owner->center());
    } else if (_speed > 0) {
        // Speed is in units per second: 10 with a fixed step of 0.02 s moves the object 0.2 units.
        // A body is moved through physics, an object without one by its transform.
        Vector3 step = engine::Normalized(transform().forward()) * _speed * dt;
        if (_rigid) _rigid->MovePosition(_rigid->position() + step);
        else transform().SetPosition(transform().position() + step);
    }
}

void Skill::Update() {
    if (auto* effect = _skillEffectObj.get()) effect->transform().SetPosition(transform().position());
    // A negative lifetime means no end by time. The countdown relies on this too: 0.01 s left
    // minus a frame of 0.016 s gives -0.006, EndSkill runs, and later frames skip the block.
    if (_lifeTime >= 0) {
        _lifeTime -= engine::Time::deltaTime();
        if (_lifeTime < 0) EndSkill();
    }
}

void Skill::EndSkill() {
    // A repeated call must not set the destroy or park time again.
    if (_isSkillEnded) return;
    _speed = 0;
    _damagable = false;
    _isSkillEnded = true;
    if (SkillHitBox* box = hitBox.get()) {
        // The object stays for _destroyDelay, so the hit box, its routines and its collider are
        // switched off now rather than left running until then.
        box->StopAllRoutines();
        box->SetEnabled(false);
        if (engine::Collider* col = box->hitCollider.get()) col->SetEnabled(false);
    }
    StopAllRoutines();
    SkillEffects::StopEmitting(_skillEffectObj.get());
    // A kept copy only notes the time: ended at 12.0 with a delay of 0.1, it is parked by the
    // first LateUpdate at or after 12.1.
    if (_keptBy) _parkAt = engine::Time::time() + _destroyDelay;
    else engine::Destroy(&gameObject(), _destroyDelay);
}

// A kept copy goes back in the frame a copy made anew would be destroyed in.
void Skill::LateUpdate() {
    if (_parkAt < 0 || engine::Time::time() < _parkAt) return;
    _parkAt = -1;
    SkillPool* pool = _keptBy.get();
    // The pool may be gone by now, and then nobody would take the copy back.
    if (!pool) {
        engine::Destroy(&gameObject());
        return;
    }
    // Parking doesn't destroy the object, so OnDestroy won't release the effects and it has to be
    // done here.
    LeaveEffects();
    pool->Park(gameObject());
}

void Skill::KeptBy(SkillPool* pool) { _keptBy = pool; }
SkillPool* Skill::keptBy() const { return _keptBy.get(); }

void Skill::LetPartGo(engine::Component& part, Skill* skill) {
    if (!skill || !skill->keptBy()) {
        engine::Destroy(&part.gameObject());
        return;
    }
    part.gameObject().SetActive(false);
    part.transform().SetParent(&skill->transform(), false);
}

// Must run before the copy's first use: _lifeTime is counted down and EndSkill sets _speed to 0.
// Without it, Rearm would put back the defaults of Built.
void Skill::KeepBuilt() { _built = {damageable, _speed, _lifeTime}; }

void Skill::Rearm() {
    // Template values that this class doesn't change, such as the damage, are left alone, and so
    // is _keptBy, which the copy needs to find its pool again.
    damageable = _built.damageable;
    _speed = _built.speed;
    _lifeTime = _built.lifeTime;
    _damagable = true;
    _isSkillEnded = false;
    skillLevel = 1;
    _owner = nullptr;
    target = nullptr;
    _playerControl = nullptr;
    _rigid = nullptr;
    _skillEffectObj = {};
    _muzzleObj = {};
    _parkAt = -1;
}

void Skill::ShowImpact(Vector3 position) { SkillEffects::Show(_impactParticle, position, engine::kIdentity); }

void Skill::OnDestroy() { LeaveEffects(); }

void Skill::LeaveEffects() {
    // The effects were created beside the skill, not under it, so that they do not turn with it.
    SkillEffects::Release(_skillEffectObj.get());
    SkillEffects::Release(_muzzleObj.get());
    // Emptied handles keep a later call, as from OnDestroy after parking, from releasing the same
    // effects twice.
    _skillEffectObj = {};
    _muzzleObj = {};
}

}  // namespace gameplay
