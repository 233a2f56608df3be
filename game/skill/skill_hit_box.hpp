#pragma once
// SkillHitBox: the damaging trigger volume of a skill object. Whatever enters or stays in it is
// offered the hit: a hurt box takes damage at the skill's level, anything else ends the skill
// unless the skill passes through objects. A multi-hit skill pauses instead of ending.
#include "engine/core/component.hpp"
#include "game/skill/kept_copies.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class Collider;
}

namespace gameplay {

class Skill;

class SkillHitBox : public engine::Component, public KeptCopies::Reusable {
public:
    engine::Ref<Skill> skill;
    engine::Ref<engine::Collider> hitCollider;

    // The skill's fields, read through the hit box.
    bool damageable() const;
    bool isMultipleHits() const;
    float multiHitDelay() const;
    bool thruObjects() const;

    void DoDamage(engine::Collider& other);
    void Rearm() override { _taken = false; }

protected:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override { DoDamage(other); }
    void OnTriggerStay(engine::Collider& other) override { DoDamage(other); }

private:
    engine::Routine MultiHitPause(float delay);
    void Take();
    bool _taken = false;
};

}  // namespace gameplay
