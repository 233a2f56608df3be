/*
 * Turns the object each frame by its speed times the frame's length, so 90 makes a quarter turn
 * per second.
 */
#include "game/motion/add_rotation.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"

namespace gameplay::utils {

void AddRotation::Update() {
    const float dt = unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    transform().Rotate(rotation * dt, engine::Space::Self);
}

}  // namespace gameplay::utils
