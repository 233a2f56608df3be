/*
 * Shows the running combo by listening to events: OnCombo fills the texts and shows the panel,
 * while OnComboEnd and the game over event hide it. The subscriptions last from OnEnable to
 * OnDisable.
 */
#include "game/hud/ui_combo_count.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"
#include "fmt/format.h"
#include "game/battle/game_play.hpp"
#include "game/fighter/player_event.hpp"

namespace gameplay {

using player::PlayerEvent;

void UI_ComboCount::Awake() { HideCombo(); }

void UI_ComboCount::OnEnable() {
    HideCombo();
    _combo = PlayerEvent::OnCombo.Add([this](int count, float mult) { ShowCombo(count, mult); });
    _comboEnd = PlayerEvent::OnComboEnd.Add([this] { HideCombo(); });
    _gameOver = GamePlay::event_GameOver.Add([this] { OnGameOver(); });
}

// The handlers capture this, so they have to be gone before the component is.
void UI_ComboCount::OnDisable() {
    PlayerEvent::OnCombo.Remove(_combo);
    PlayerEvent::OnComboEnd.Remove(_comboEnd);
    GamePlay::event_GameOver.Remove(_gameOver);
    _combo = _comboEnd = _gameOver = 0;
}

engine::Color UI_ComboCount::ComboColor(int count) const {
    const float c = static_cast<float>(count);
    // A count of 5 is 5/7 of the way from white to orange, 6 is 6/15 of the way from orange to
    // red, and 15 or more is full red.
    if (count < 6) return engine::Lerp(engine::Color::white, _colorOrange, std::clamp(c / 7, 0.0f, 1.0f));
    return engine::Lerp(_colorOrange, engine::Color::red, std::clamp(c / 15, 0.0f, 1.0f));
}

float UI_ComboCount::ComboFontSize(int count) {
    // Grows from 100 to 150 at a count of 10 and then stays there; 4 gives 120.
    return 100 + 50 * std::clamp(static_cast<float>(count) / 10, 0.0f, 1.0f);
}

void UI_ComboCount::ShowCombo(int count, float aktMult) {
    if (txtCombo) {
        txtCombo->SetText(std::to_string(count));
        txtCombo->SetFontSize(ComboFontSize(count));
        txtCombo->SetColor(ComboColor(count));
    }
    if (txtAtkMult) txtAtkMult->SetText(fmt::format("x{:.1f}", aktMult));
    if (_panel) {
        // Off and on again, so that whatever starts on enable plays anew even if the panel is
        // already showing.
        _panel->SetActive(false);
        _panel->SetActive(true);
    }
}

void UI_ComboCount::HideCombo() {
    if (_panel) _panel->SetActive(false);
}

}  // namespace gameplay
