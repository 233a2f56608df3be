#pragma once
// One thing the AI player's hands do next: tap an element, tap the screen anywhere (for the screens
// that close on any touch) or drag a scroll view along. The element is what the move is about: the
// traced path names it, and a move is only made once the element has been in view for a glance.
#include <functional>
#include <string>

#include "engine/core/math.hpp"

namespace engine {
class GameObject;
}

namespace app {

struct AiMove {
    enum class Kind { Tap, TapAnywhere, Drag };

    engine::GameObject* target = nullptr;  // none: nothing to do yet, wait and look again
    std::string label;                     // the element's object path, as the trace records it
    Kind kind = Kind::Tap;
    engine::Vector2 from{0.5f, 0.5f};      // viewport units, for TapAnywhere and Drag
    engine::Vector2 to{0.5f, 0.5f};        // where a drag ends
    std::function<void()> done;            // run once the move is made

    explicit operator bool() const { return target != nullptr; }
};

}  // namespace app
