/*
 * Drives the HUD of one battle by switching its objects on and off and instantiating prefabs under
 * its own transform. Awake claims Instance and subscribes to the battle's start and game-over
 * events, and OnDestroy gives both back. Battle start brings up the hint and game over clears the
 * fight's widgets before adding the result popup; the remaining public methods wait for a caller.
 * Widget references are tested before use, so a HUD without one of them skips that step.
 */
#include "game/hud/game_play_ui.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/text.hpp"
#include "game/battle/countdown.hpp"
#include "game/battle/game_play.hpp"
#include "game/hud/ui_cooldown_icon.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

void GamePlayUI::Awake() {
    // A second HUD leaves before it subscribes, so battle events reach the first one alone.
    if (Instance && Instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    if (_holdAndMove) _holdAndMove->SetActive(false);
    _battleStart = GamePlay::event_BattleStart.Add([this] { OnBattleStart(); });
    _gameOver = GamePlay::event_GameOver.Add([this] { OnGameOver(); });
}

void GamePlayUI::OnDestroy() {
    // A rejected duplicate gets here too; it must neither clear the survivor's Instance nor remove
    // subscriptions it does not hold.
    if (Instance != this) return;
    Instance = nullptr;
    GamePlay::event_BattleStart.Remove(_battleStart);
    GamePlay::event_GameOver.Remove(_gameOver);
}

engine::Transform& GamePlayUI::Layer() const { return transform(); }

void GamePlayUI::OnBattleStart() {
    if (!_holdAndMove) return;
    _holdAndMove->SetActive(true);
    StartRoutine(HideHintOnFirstTouch());
}

engine::Routine GamePlayUI::HideHintOnFirstTouch() {
    co_await engine::WaitUntil([] { return engine::Input::GetPointer(); });
    // The hint is tested again because it may have been destroyed during the wait.
    if (_holdAndMove) _holdAndMove->SetActive(false);
}

void GamePlayUI::OnGameOver() {
    if (LifePanelContainer) LifePanelContainer->SetActive(false);
    if (HPBarContainer) HPBarContainer->SetActive(false);
    if (_btnSkill1) _btnSkill1->SetActive(false);
    if (_btnSkill2) _btnSkill2->SetActive(false);
    if (_holdAndMove) _holdAndMove->SetActive(false);
    _resultPopup = engine::Instantiate(pf_rewardBattleEnd, &Layer());
    if (!_resultPopup) engine::Log::Error("[gameplay] hud: no result popup \"{}\"; the battle cannot end", pf_rewardBattleEnd);
}

void GamePlayUI::ShowLifePanel(bool show) {
    if (LifePanelContainer) LifePanelContainer->SetActive(show);
}

// Tries the configured prefab first and falls back to the battle's own Countdown when the path is
// empty or the prefab cannot be instantiated. Only the fallback is styled here; a prefab keeps its
// own look.
void GamePlayUI::StartCountdown() {
    if (!pf_countdown.empty()) {
        _countdown = engine::Instantiate(pf_countdown, &Layer());
        if (_countdown) return;
    }
    Countdown& c = Countdown::Create(&Layer());
    _countdown = &c.gameObject();
    // The battle's count in the game's type: big, gold, outlined by a dark disc behind it.
    if (c.label) {
        c.label->SetFontSize(260);
        c.label->SetColor(UIStyle::kGold);
        c.label->SetBold(true);
    }
}

void GamePlayUI::ShowWin() {
    if (_lbWin) _lbWin->SetActive(true);
}

void GamePlayUI::ShowLose() {
    if (_lbLose) _lbLose->SetActive(true);
}

void GamePlayUI::SkillButton(bool show) {
    if (_skillButton) _skillButton->gameObject().SetActive(show);
}

// A routine, so that the caller can await the end of the card. The 1.5 seconds pass even when the
// prefab is missing, which keeps the caller's timing the same.
engine::Routine GamePlayUI::ShowVS() {
    engine::Ref<engine::GameObject> card = engine::Instantiate(pf_VSScreen, &Layer());
    co_await engine::Wait(1.5f);
    if (card) engine::Destroy(card.get());
}

// The first call instantiates the screen and later calls switch the same object back on. If it
// cannot be made, the player has no way to answer the offer, so the battle is sent to game over
// instead of waiting for it.
void GamePlayUI::ShowRetryScreen() {
    if (!_retryScreen) {
        _retryScreen = engine::Instantiate(pf_retryScreen, &Layer());
        if (!_retryScreen) {
            engine::Log::Error("[gameplay] hud: no retry screen \"{}\"; the battle ends as lost", pf_retryScreen);
            if (GamePlay::Instance) GamePlay::Instance->OnGameOver();
        }
        return;
    }
    _retryScreen->SetActive(true);
}

}  // namespace gameplay
