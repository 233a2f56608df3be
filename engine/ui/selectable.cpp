/*
 * Turns press, selection and interactability into one state at every Update and eases the target
 * graphic's tint towards that state's colour. The pointer and selection handlers only set flags,
 * which Update reads through currentState and TargetTint. Awake must find the graphic before
 * OnEnable can tint it.
 */
#include "engine/ui/selectable.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

void Selectable::Awake() {
    if (!_targetSet) _target = GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // The graphic being let go returns to white, or it would keep this widget's last tint.
    if (_target && _target.get() != g) _target->SetTint(Color::white);
    _target = g;
    // Even a null choice counts as made, so Awake won't look one up over it.
    _targetSet = true;
    _fadeStarted = false;
}

bool Selectable::IsInteractable() const { return _interactable && GroupStateOf(gameObject()).interactable; }

// A press stays recorded while the pointer is elsewhere, so sliding back shows Pressed again.
bool Selectable::pointerPressedHere() const {
    if (!_pressed) return false;
    GameObject* over = EventSystem::pointer().pointerCurrentRaycast.get();
    return over && over->transform().IsChildOf(&transform());
}

Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pointerPressedHere()) return State::Pressed;
    if (_selected) return State::Selected;
    return State::Normal;
}

Color Selectable::TargetTint() const {
    Color c;
    switch (currentState()) {
        case State::Normal: c = colors.normalColor; break;
        case State::Pressed: c = colors.pressedColor; break;
        case State::Selected: c = colors.selectedColor; break;
        case State::Disabled: c = colors.disabledColor; break;
    }
    return c * colors.colorMultiplier;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) _pressed = true;
}
void Selectable::OnPointerUp(PointerEventData&) { _pressed = false; }

void Selectable::OnEnable() {
    // A widget that appears shows its state at once rather than fading into it.
    _fadeStarted = false;
    if (_target && transition == Transition::ColorTint) _target->SetTint(TargetTint());
}

void Selectable::OnDisable() {
    _pressed = false;
    if (_target) _target->SetTint(Color::white);
}

void Selectable::Update() {
    if (!_target || transition != Transition::ColorTint) return;
    Color want = TargetTint();
    if (!_fadeStarted || !(want == _fadeTo)) {
        // Starting from the current tint avoids a jump when the state changes mid-fade: a release
        // 0.04 s into a 0.1 s fade turns back from the colour reached so far.
        _fadeFrom = _target->tint();
        _fadeTo = want;
        _fadeTime = 0;
        _fadeStarted = true;
    }
    _fadeTime += Time::unscaledDeltaTime();
    float t = colors.fadeDuration > 0 ? _fadeTime / colors.fadeDuration : 1.0f;
    _target->SetTint(Lerp(_fadeFrom, _fadeTo, t));
}

}  // namespace engine
