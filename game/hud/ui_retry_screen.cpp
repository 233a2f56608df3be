/*
 * On enable this picks one of three paths: the tutorial panel, the advertisement offer or, with no
 * advertisement ready, straight to game over. The two panels freeze game time, and the ways out
 * run through Hide, which starts it again. _answered is cleared on each enable and lets only the
 * first answer count.
 */
#include "game/hud/ui_retry_screen.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "game/battle/game_play.hpp"
#include "game/hud/in_game_rewards.hpp"
#include "game/services/adz.hpp"

namespace gameplay {

using orvane::adz::Adz;

void UI_RetryScreen::SetOffers(bool shown) {
    if (auto* offers = engine::GameObject::FindObjectOfType<InGameRewards>(true)) offers->gameObject().SetActive(shown);
}

void UI_RetryScreen::OnEnable() {
    _answered = false;
    SetOffers(false);
    engine::Log::Info("tut {}", GamePlay::isTutorial() ? "True" : "False");
    if (GamePlay::isTutorial()) {
        engine::Time::SetTimeScale(0);
        if (_retryPopup) _retryPopup->SetActive(false);
        if (_tutorialPanel) _tutorialPanel->SetActive(true);
        return;
    }
    if (Adz::ready() && Adz::IsRewaredAdAvailable()) {
        engine::Time::SetTimeScale(0);
        if (_retryPopup) _retryPopup->SetActive(true);
        if (_tutorialPanel) _tutorialPanel->SetActive(false);
        return;
    }
    GamePlayNext();
}

void UI_RetryScreen::ClickRetry() {
    if (_answered) return;
    engine::Ref<UI_RetryScreen> self(this);
    // The result may arrive after the player has given up or the screen is gone, so the callback
    // holds a Ref and checks both it and _answered before reviving.
    Adz::ShowRewaredAd([self](bool rewarded) {
        if (!rewarded || !self || self->_answered) return;  // the offer stays
        self->_answered = true;
        if (GamePlay::Instance) GamePlay::Instance->RetryBattle(true);
        self->Hide();
    });
}

void UI_RetryScreen::ClickTutorialRetry() {
    if (_answered) return;
    _answered = true;
    if (GamePlay::Instance) GamePlay::Instance->RetryBattle(false);
    Hide();
}

void UI_RetryScreen::NoRetry() { GamePlayNext(); }

void UI_RetryScreen::GamePlayNext() {
    if (_answered) return;
    _answered = true;
    // The battle's game over must find the game running: its result screens wait in game time.
    engine::Time::SetTimeScale(1);
    // Called before Hide, because Hide reads isGameOver to decide whether the in-game offers come
    // back.
    if (GamePlay::Instance) GamePlay::Instance->OnGameOver();
    Hide();
}

void UI_RetryScreen::Hide() {
    engine::Time::SetTimeScale(1);
    gameObject().SetActive(false);
    // After a refusal the battle is over, and so are its offers.
    if (GamePlay::Instance && !GamePlay::Instance->isGameOver()) SetOffers(true);
}

}  // namespace gameplay
