/*
 * Implements both the toggle and its group, which change each other's private state. A change of
 * state goes through Set, which records it, lets the group switch the others off, updates the
 * check mark and then raises the event. The group holds plain pointers to its toggles, so they
 * register on joining and must unregister before they die.
 */
#include "engine/ui/toggle.hpp"

#include <algorithm>

#include "engine/ui/graphic.hpp"
#include "engine/ui/toggle_group.hpp"

namespace engine {

void Toggle::SetGraphic(Graphic* g) {
    _graphic = g;
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (_group.get() == g) return;
    if (_group) _group->Unregister(this);
    _group = g;
    // A toggle that joins while on wins over whichever one was on before.
    if (g) {
        g->Register(this);
        if (_isOn) g->NotifyToggleOn(*this);
    }
}

void Toggle::ShowGraphic() {
    // The mark is hidden by tint alpha alone, so its own colour stays untouched.
    if (_graphic) _graphic->SetTint(_graphic->tint().WithAlpha(_isOn ? 1.0f : 0.0f));
}

void Toggle::Set(bool on, bool notify) {
    if (on == _isOn) return;
    _isOn = on;
    // The others go off and raise their events before this one raises its own; its listeners then
    // find the rest already off.
    if (on && _group) _group->NotifyToggleOn(*this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Raise(_isOn);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // Only taps are refused here; SetIsOn(false) from code can still leave the group with none on.
    if (_isOn && _group && !_group->allowSwitchOff) return;
    SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (_group) _group->Unregister(this);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : _toggles)
        if (t->isOn()) on.push_back(t);
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // Loops over a copy, because a listener may add or remove toggles and so invalidate iterators
    // into the list.
    for (Toggle* t : std::vector<Toggle*>(_toggles)) {
        if (!t->isOn()) continue;
        t->_isOn = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Raise(false);
    }
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    for (Toggle* t : std::vector<Toggle*>(_toggles)) {
        if (t == &toggle || !t->isOn()) continue;
        t->_isOn = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Raise(false);
    }
}

void ToggleGroup::Start() {
    // Without switch-off a group always has one toggle on: the first, if none was set.
    if (!allowSwitchOff && !AnyTogglesOn() && !_toggles.empty()) _toggles.front()->SetIsOn(true);
}

void ToggleGroup::OnDestroy() {
    // Cuts the link from each toggle, so none calls back into a destroyed group.
    for (Toggle* t : _toggles) t->_group.reset();
    _toggles.clear();
}

void ToggleGroup::Register(Toggle* t) {
    // A second entry would make the toggle show up twice in ActiveToggles.
    if (std::find(_toggles.begin(), _toggles.end(), t) == _toggles.end()) _toggles.push_back(t);
}
void ToggleGroup::Unregister(Toggle* t) { std::erase(_toggles, t); }

}  // namespace engine
