/*
 * Copies a cooldown's progress into the icon's fill each frame while it runs and tints the icon to
 * match; without a cooldown or an icon Update does nothing.
 */
#include "game/hud/ui_cooldown_icon.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/fighter/cooldown.hpp"

namespace gameplay {

void UI_CooldownIcon::SetIcon(std::shared_ptr<engine::Sprite> sprite) {
    if (_skillIcon) _skillIcon->SetSprite(std::move(sprite));
}

void UI_CooldownIcon::SetCooldown(Cooldown* c) { cooldown = c; }

void UI_CooldownIcon::Update() {
    if (!cooldown || !_skillIcon) return;
    const float progress = cooldown->progress();
    if (cooldown->isCoolingDown) {
        _skillIcon->SetFillAmount(progress);
        // Only a white icon is faded, so the tint is not set again on every frame of the cooldown.
        if (engine::ApproximatelyEqual(_skillIcon->color(), engine::Color::white) && progress < 1) _skillIcon->SetColor(_colFadeout);
    } else if (progress == 1 && !engine::ApproximatelyEqual(_skillIcon->color(), engine::Color::white)) {
        // The icon is white after this, so the test above fails on later frames and the reset is
        // not repeated.
        _skillIcon->SetFillAmount(1);
        _skillIcon->SetColor(engine::Color::white);
    }
}

// Takes the progress from the caller instead of the cooldown. The icon counts as ready from 0.99,
// so 0.995 already shows white.
void UI_CooldownIcon::UpdateIcon(float progress) {
    if (!_skillIcon) return;
    _skillIcon->SetFillAmount(progress);
    if (_skillIcon->fillAmount() >= 0.99f)
        _skillIcon->SetColor(engine::Color::white);
    else if (engine::ApproximatelyEqual(_skillIcon->color(), engine::Color::white))
        _skillIcon->SetColor({1, 1, 1, 0.5f});
}

}  // namespace gameplay
