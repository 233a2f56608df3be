/*
 * Swings an arrow back and forth and turns its angle into a multiplier. Play, also run on enable,
 * picks a random start. Update then advances _t, sets the angle from it and passes that to
 * UpdateMult, which moves the highlight and reports a change. Stop freezes the arrow, and mult()
 * keeps the last value.
 */
#include "game/hud/ui_bonus_wheel.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/text.hpp"

namespace gameplay {

namespace {
// Over 0..2 and back, for any t (negative phases too).
float PingPong(float t) {
    // Wraps t into 0 up to 2, then folds it: -0.3 becomes 1.7 and gives 0.3.
    const float r = t - std::floor(t / 2) * 2;
    return 1 - std::abs(r - 1);
}
}  // namespace

float UI_BonusWheel::arrowAngle() const { return _angle; }

void UI_BonusWheel::SetArrow(float angle) {
    _angle = angle;
    if (_arrow) _arrow->SetLocalRotation(engine::Euler(0, 0, angle));
}

int UI_BonusWheel::MultFor(float rot, int* labelIndex) {
    const float a = std::abs(rot);
    int mult, index;
    // A limit belongs to the outer segment, so 22 is already x4. An angle of -30 gives x4 with
    // label 3.
    if (a < 22) {
        mult = 8;
        index = 2;
    } else if (a < 65) {
        mult = 4;
        index = rot > 0 ? 1 : 3;
    } else {
        mult = 2;
        index = rot > 0 ? 0 : 4;
    }
    if (labelIndex) *labelIndex = index;
    return mult;
}

void UI_BonusWheel::Play() {
    StopAllRoutines();
    for (auto& label : _xNumb)
        if (label) label->transform().SetLocalScale(engine::Vector3(1));
    _xNumbActive = nullptr;
    // No segment pays 1, so the UpdateMult below sees a change and highlights the starting label.
    _mult = 1;
    SetArrow(engine::Random::Range(-85.0f, 85.0f));
    UpdateMult(_angle);
    _isMoving = true;
    // The sweep goes on from where the arrow stands: angle = 90 - 180 * PingPong(t).
    float z = std::fmod(_angle, 360.0f);
    if (z < 0) z += 360;
    // An angle of 45 gives 0.25, and -45, taken as 315, gives -1.25; both map back to the same
    // angle and move towards -90 first.
    _t = 0.5f - z / 180;
}

void UI_BonusWheel::Stop() {
    _isMoving = false;
    StopAllRoutines();
}

void UI_BonusWheel::Update() {
    if (!_isMoving) return;
    _t += engine::Time::deltaTime() * speed;
    SetArrow(90 - 180 * PingPong(_t));
    UpdateMult(_angle);
}

void UI_BonusWheel::UpdateMult(float rot) {
    int index = 0;
    const int mult = MultFor(rot, &index);
    if (mult == _mult) return;
    _mult = mult;
    if (_xNumbActive) _xNumbActive->transform().SetLocalScale(engine::Vector3(1));
    if (_activeNumb.IsRunning()) StopRoutine(_activeNumb);
    _xNumbActive = index < static_cast<int>(_xNumb.size()) ? _xNumb[static_cast<std::size_t>(index)] : nullptr;
    if (_xNumbActive) _activeNumb = StartRoutine(Highlight(_xNumbActive));
    if (onMultChanged) onMultChanged(mult);
}

engine::Routine UI_BonusWheel::Highlight(engine::Ref<engine::Text> label) {
    float t = 0;
    while (label && t < 1) {
        t += 5 * engine::Time::deltaTime();
        const engine::Vector3 s = label->transform().localScale();
        // Each frame closes the fraction t of the remaining gap; the last step, with t clamped to
        // 1, lands on 1.7.
        label->transform().SetLocalScale(s + (engine::Vector3(1.7f, 1.7f, 1) - s) * std::clamp(t, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
}

}  // namespace gameplay
