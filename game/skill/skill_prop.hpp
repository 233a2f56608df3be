#pragma once
// SkillProp: a prop shown on the user's body while it uses a skill (a hammer in the hand). It
// appears at showTime and is removed at endTime, both counted from when it was shown.
#include "engine/core/component.hpp"
#include "game/skill/kept_copies.hpp"
#include "engine/core/object.hpp"

namespace engine {
class GameObject;
}

namespace gameplay {

class Skill;
class SkillPool;

class SkillProp : public engine::Component, public KeptCopies::Reusable {
public:
    engine::Ref<engine::GameObject> propObject;
    float showTime = 0;
    float endTime = 1;
    int attachPart = 0;  // 0 body, 1 left hand, 2 right hand, 3 left foot, 4 right foot
    float _t = 0;
    engine::Ref<Skill> _skill;

    void Show();
    bool shown() const { return _shown; }
    // Kept by a fighter's pool, it goes back there at its end instead of being destroyed.
    void KeptBy(SkillPool* pool);
    void Rearm() override {
        _t = 0;
        _shown = false;
        _running = false;
    }

protected:
    void Update() override;

private:
    bool _shown = false;
    bool _running = false;
    engine::Ref<SkillPool> _keptBy;
};

}  // namespace gameplay
