#pragma once
// InputSystem: latches the pointer at the start of every frame, after the window has pumped its
// events (the window system runs first).
#include "engine/app/system.hpp"

namespace engine {

class InputSystem final : public System {
public:
    static constexpr int kOrder = -900;
    int order() const override { return kOrder; }
    void OnFrameBegin() override;
};

}  // namespace engine
