/*
 * Keeps one handler per function name, so a later Add under the same name replaces the earlier
 * one. Both overloads store the same signature, and an event without a handler returns false.
 */
#include "engine/anim/animation_events.hpp"

namespace engine {

void AnimationEvents::Add(const std::string& function, std::function<void()> handler) {
    _handlers[function] = [h = std::move(handler)](const AnimationEvent&) { h(); };
}
void AnimationEvents::Add(const std::string& function, std::function<void(const AnimationEvent&)> handler) {
    _handlers[function] = std::move(handler);
}
bool AnimationEvents::OnAnimationEvent(const AnimationEvent& e) {
    auto it = _handlers.find(e.function);
    if (it == _handlers.end()) return false;
    auto fn = it->second;  // the handler may remove itself
    fn(e);
    return true;
}

}  // namespace engine
