#pragma once
// The part of a fighter's skill component (its three skill slots) that the fighter itself relies
// on. The skill module derives the real component from it; every fighter carries one.
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"

namespace gameplay {

class PlayerSkillBase : public engine::Component {
public:
    // Raised when a use starts and when it ends by animation or time-out; the fighter binds its
    // SkillStart and SkillEnd to them.
    engine::Event<> event_animationStart;
    engine::Event<> event_animationEnd;
    bool isUsing = false;

    // Restarts every slot's cooldown (battle start, god mode).
    virtual void StartCooldown() = 0;
    // Finishes the current use and starts its slot's cooldown.
    virtual void EndSkill() = 0;
    // The skill being used protects its user for its whole length (a Self-type skill).
    virtual bool IsUsingSelfSkill() const = 0;
};

}  // namespace gameplay
