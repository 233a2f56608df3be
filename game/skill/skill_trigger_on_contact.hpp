#pragma once
// SkillTriggerOnContact: a mine. It lies harmless, holding its skill's lifetime, until something
// other than its owner comes within `radius` or its own waiting time runs out; then it turns
// harmful for the skill's own lifetime.
#include <array>
#include <string>

#include "engine/core/component.hpp"
#include "game/skill/kept_copies.hpp"
#include "engine/core/object.hpp"

namespace engine {
class Collider;
}

namespace gameplay {

class Skill;

class SkillTriggerOnContact : public engine::Component, public KeptCopies::Reusable {
public:
    engine::Ref<Skill> skill;
    float radius = 0.5f;
    int triggerLayer = 1 << 2;  // layer mask; hurt boxes by default
    std::string triggerEffect;
    std::string sfx_Trigger;
    float sfx_TriggerVolume = 0.4f;
    float lifeTime = 1;  // the longest it waits, seconds
    float _lifeTime = 0;

    bool triggered() const { return _triggered; }
    void KeepBuilt() override { _builtLifeTime = lifeTime; }
    void Rearm() override {
        lifeTime = _builtLifeTime;
        _lifeTime = 0;
        _triggered = false;
    }

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void Trigger();
    bool _triggered = false;
    float _builtLifeTime = 1;
    std::array<engine::Collider*, 8> _found{};
};

}  // namespace gameplay
