/*
 * Prints one hit, lifts it by about kRise and fades it out. Show sets text, colour, size and
 * duration, then starts Run, which works from the position and colour it finds, so the number has
 * to be placed before Show. After the fade Run hands the number to the callback.
 */
#include "game/hud/ui_damage_number.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/text.hpp"

namespace gameplay {

void UI_DamageNumber::Show(float damage, bool isCritical, std::function<void(UI_DamageNumber&)> onEnded) {
    _onEnded = std::move(onEnded);
    gameObject().SetActive(true);
    const bool big = IsBig(damage, isCritical);
    if (_txt) {
        _txt->SetText(Label(damage));
        _txt->SetColor(big ? kCriticalColor : engine::Color::white);
        _txt->SetFontSize(big ? kCriticalSize : kNormalSize);
    }
    _duration = big ? kCriticalSeconds : kNormalSeconds;
    // A number shown again in mid-run would otherwise be moved and faded by two routines at once.
    if (_run.IsRunning()) StopRoutine(_run);
    _run = StartRoutine(Run());
}

// Capped, then cut to a whole number: 12.9 prints 12 and 20000 prints 9999.
std::string UI_DamageNumber::Label(float damage) { return std::to_string(static_cast<int>(std::min(damage, kMaxShown))); }

float UI_DamageNumber::fontSize() const { return _txt ? _txt->fontSize() : kNormalSize; }

engine::Routine UI_DamageNumber::Run() {
    float t = 0;
    const engine::Color start = _txt ? _txt->color() : engine::Color::white;
    const engine::Vector3 target = transform().position() + engine::Vector3(0, kRise, 0);
    _resting = target;
    // An ease-out rise for the first half, then a fade that starts at half strength.
    while (t < 0.5f) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime() / _duration;
        const engine::Vector3 p = transform().position();
        transform().SetPosition(p + (target - p) * std::min(t, 1.0f));
    }
    while (t < 1) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime() / _duration;
        if (_txt) _txt->SetColor(engine::Lerp(start, engine::Color::clear, t));
    }
    // Called through a copy, since a callback that leads back to Show would replace _onEnded while
    // it is still being run.
    if (auto done = _onEnded) done(*this);
}

}  // namespace gameplay
