#pragma once
// Relays the two events placed in the skill animation clips to whoever runs the skill.
#include "engine/anim/animation_events.hpp"
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"

namespace gameplay {

class PlayerAnimationEvent : public engine::Component, public engine::AnimationEventReceiver {
public:
    engine::Event<> OnSkillFired;
    engine::Event<> OnSkillEnded;

    void FireSkill() { OnSkillFired.Raise(); }
    void SkillEnd() { OnSkillEnded.Raise(); }

    // The clips name the two functions; the animator hands every event here.
    bool OnAnimationEvent(const engine::AnimationEvent& e) override {
        if (e.function == "FireSkill") {
            FireSkill();
            return true;
        }
        if (e.function == "SkillEnd") {
            SkillEnd();
            return true;
        }
        return false;
    }

protected:
    void OnDestroy() override {
        OnSkillFired.Clear();
        OnSkillEnded.Clear();
    }
};

}  // namespace gameplay
