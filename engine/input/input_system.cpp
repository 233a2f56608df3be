/*
 * Starts each frame by having Input apply its queued pointer changes.
 */
#include "engine/input/input_system.hpp"

#include "engine/input/input.hpp"

namespace engine {

void InputSystem::OnFrameBegin() { Input::BeginFrame(); }

}  // namespace engine
