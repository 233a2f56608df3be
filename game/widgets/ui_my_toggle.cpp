/*
 * Follows a toggle only while enabled, showing one of two objects to match its value.
 */
#include "game/widgets/ui_my_toggle.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/toggle.hpp"

namespace gameplay {

void UIMyToggle::OnEnable() {
    if (!_found) {
        _found = true;
        if (!_toggle) _toggle = GetComponent<engine::Toggle>();
        // Our two objects are the check mark now.
        if (_toggle) _toggle->SetGraphic(nullptr);
    }
    if (!_toggle) return;
    _token = _toggle->onValueChanged.Add([this](bool on) { Apply(on); });
    // Catches up with changes missed while disabled, which raise no event here.
    Apply(_toggle->isOn());
}

void UIMyToggle::OnDisable() {
    if (_toggle && _token) _toggle->onValueChanged.Remove(_token);
    // Zero means not subscribed, so a repeated disable removes nothing.
    _token = 0;
}

void UIMyToggle::Apply(bool on) {
    if (_isOn) _isOn->SetActive(on);
    if (_isOff) _isOff->SetActive(!on);
}

}  // namespace gameplay
