#include "game/fighter/cooldown.hpp"

#include <algorithm>

#include "engine/core/time.hpp"

namespace gameplay {

float Cooldown::progress() const {
    // A zero-length cooldown is always complete; dividing would give NaN.
    if (cooldownTime <= 0) return 1;
    return std::min(_t / cooldownTime, 1.0f);
}

void Cooldown::StartCooldown() {
    if (isCoolingDown) return;
    isCoolingDown = true;
    _t = 0;
}

void Cooldown::StartCooldown(float time) {
    cooldownTime = time;
    isCoolingDown = true;
    _t = 0;
}

void Cooldown::FinishCooldown() {
    isCoolingDown = false;
    _t = cooldownTime;
    onCoolingDown.Raise(1);
}

void Cooldown::Update() {
    if (paused || !isCoolingDown) return;
    if (_t < cooldownTime) _t += engine::Time::deltaTime();
    if (_t >= cooldownTime) isCoolingDown = false;
}

void Cooldown::OnDestroy() {
    onStart.Clear();
    onCoolingDown.Clear();
    onEnd.Clear();
}

}  // namespace gameplay
