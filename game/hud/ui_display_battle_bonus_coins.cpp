/*
 * Keeps both bonus lines hidden from Start until the game over event, then shows a line only if
 * the battle reports a positive amount for it.
 */
#include "game/hud/ui_display_battle_bonus_coins.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"
#include "game/battle/game_play.hpp"

namespace gameplay {

void UI_DisplayBattleBonusCoins::Start() {
    if (_combo) _combo->SetActive(false);
    if (_playtime) _playtime->SetActive(false);
}

void UI_DisplayBattleBonusCoins::OnEnable() {
    _token = GamePlay::event_GameOver.Add([this] { OnGameOver(); });
}

void UI_DisplayBattleBonusCoins::OnDisable() {
    // A token of 0 stands for not subscribed, so a repeated disable removes nothing.
    if (_token) GamePlay::event_GameOver.Remove(_token);
    _token = 0;
}

void UI_DisplayBattleBonusCoins::OnGameOver() {
    GamePlay* battle = GamePlay::Instance;
    if (!battle) return;
    // An amount of 0 leaves the line hidden; 25 reads +25 after the sprite tag.
    if (const int combo = battle->bonusCoins_combo(); combo > 0 && _combo) {
        _combo->SetActive(true);
        if (txtComboCoins) txtComboCoins->SetText("<sprite index=0>+" + std::to_string(combo));
    }
    if (const int time = battle->bonusCoins_playtime(); time > 0 && _playtime) {
        _playtime->SetActive(true);
        if (txtPlaytimeCoins) txtPlaytimeCoins->SetText("<sprite index=0>+" + std::to_string(time));
    }
}

}  // namespace gameplay
