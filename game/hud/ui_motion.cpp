/*
 * Each motion adds unscaled frame time to its own counter and derives the scale or angle from it.
 * UIPopIn stops after one run and starts over at each enable.
 */
#include "game/hud/ui_motion.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"

namespace gameplay {

namespace {
// Ease-out with a small overshoot, as a pop reads on a phone.
float OutBack(float t) {
    // Runs from 0 at t = 0 to 1 at t = 1, peaking near 1.1 around t = 0.58.
    const float c1 = 1.70158f, c3 = c1 + 1;
    const float u = t - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}
}  // namespace

void UIPopIn::OnEnable() {
    // Starting below zero is the delay: Update holds the small scale until the counter reaches 0.
    _t = -delay;
    _running = true;
    transform().SetLocalScale(to * from);
}

void UIPopIn::Update() {
    if (!_running) return;
    _t += engine::Time::unscaledDeltaTime();
    if (_t < 0) return;
    const float k = duration > 0 ? std::clamp(_t / duration, 0.0f, 1.0f) : 1.0f;
    transform().SetLocalScale(to * (from + (1 - from) * OutBack(k)));
    if (k >= 1) {
        transform().SetLocalScale(to);
        _running = false;
    }
}

void UIPulse::OnDisable() { transform().SetLocalScale(engine::Vector3(1)); }

void UIPulse::Update() {
    _t += engine::Time::unscaledDeltaTime();
    const float s = 1 + amplitude * std::sin(_t / std::max(period, 0.01f) * 6.2831853f);
    transform().SetLocalScale({s, s, 1});
}

void UISpin::Update() {
    _angle = std::fmod(_angle + degreesPerSecond * engine::Time::unscaledDeltaTime(), 360.0f);
    transform().SetLocalRotation(engine::Euler(0, 0, _angle));
}

}  // namespace gameplay
