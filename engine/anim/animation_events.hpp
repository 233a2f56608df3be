#pragma once
// How clip events reach game code. The Animator hands each event to every receiver on its own
// object; AnimationEvents is the ready-made one, a table from function name to handler:
//
//   auto& events = gameObject().AddComponent<engine::AnimationEvents>();
//   events.Add("FireSkill", [this] { OnSkillFired.Raise(); });
//
// A component can also derive from AnimationEventReceiver and answer by name itself.
#include <functional>
#include <map>
#include <string>

#include "engine/anim/animation_clip.hpp"
#include "engine/core/component.hpp"

namespace engine {

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    // True when this receiver handled the event's function.
    virtual bool OnAnimationEvent(const AnimationEvent& e) = 0;
};

class AnimationEvents : public Component, public AnimationEventReceiver {
public:
    void Add(const std::string& function, std::function<void()> handler);
    void Add(const std::string& function, std::function<void(const AnimationEvent&)> handler);
    void Remove(const std::string& function) { _handlers.erase(function); }
    bool OnAnimationEvent(const AnimationEvent& e) override;

private:
    std::map<std::string, std::function<void(const AnimationEvent&)>, std::less<>> _handlers;
};

}  // namespace engine
