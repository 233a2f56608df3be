#include "game/fighter/cooldown.hpp"

#include <algorithm>

#include "engine/core/time.hpp"

namespace gameplay {

float Cooldown::progress() const {
    // A zero-length cooldown is always complete; dividing would give NaN.
    if (cooldownTime <= 0) return 1;
    return std::min(_t / cooldownTime, 1.0f);
}

// A cooldown that is not running has nothing to do each frame: it rests until started, so the
// dozen or so of a battle's fighters and skill slots that are ready cost no call.
void Cooldown::Awake() { SetResting(!isCoolingDown); }

void Cooldown::StartCooldown() {
    if (isCoolingDown) return;
    isCoolingDown = true;
    _t = 0;
    SetResting(false);
}

void Cooldown::StartCooldown(float time) {
    cooldownTime = time;
    isCoolingDown = true;
    _t = 0;
    SetResting(false);
}

void Cooldown::FinishCooldown() {
    isCoolingDown = false;
    _t = cooldownTime;
    SetResting(true);
    onCoolingDown.Raise(1);
}

void Cooldown::Update() {
    if (paused || !isCoolingDown) return;
    if (_t < cooldownTime) _t += engine::Time::deltaTime();
    if (_t >= cooldownTime) {
        isCoolingDown = false;
        SetResting(true);
    }
}

void Cooldown::OnDestroy() {
    onStart.Clear();
    onCoolingDown.Clear();
    onEnd.Clear();
}

}  // namespace gameplay
