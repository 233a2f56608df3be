#pragma once
// An AI controller as the battle holds it. The AI module makes these through the battle port
// (game/ports/battle_port.hpp); the battle only switches them on and off.
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace gameplay {

// One opponent's controller as the battle drives it: kept inactive from creation, switched on and
// played when the fighters are released, stopped at game over.
struct AIHandle {
    engine::Ref<engine::Component> control;
    std::function<void()> play;
    std::function<void()> stop;

    explicit operator bool() const { return static_cast<bool>(control); }
};

}  // namespace gameplay
