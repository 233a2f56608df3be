/*
 * Runs the steps between a battle's end and its summary. A win waits and then shows the coin
 * reward; otherwise the protection offer comes up, and it leads to the reward after a watched
 * advertisement or straight to the exit when declined. Both routes meet in DelayNext, which hands
 * control to the battle and hides the popup. _protectStat and _claimed let the protection answer
 * and the payout each happen once, while the wheel feeds _mult through its callback.
 */
#include "game/hud/ui_reward_popup_on_battle_end.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/number_format.hpp"
#include "engine/ui/text.hpp"
#include "game/battle/game_play.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/game_play_manager.hpp"
#include "game/flow/service_links.hpp"
#include "game/hud/ui_bonus_wheel.hpp"
#include "game/progress/coin_manager.hpp"
#include "game/services/adz.hpp"
#include "game/services/firebase_event_manager.hpp"

namespace gameplay {

using orvane::adz::Adz;

namespace {
void SetShown(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}
}  // namespace

// Reads the shared battle total live: once GetCoinsAndNext has written the payout back, this
// returns the multiplied amount.
int UI_RewardPopupOnBattleEnd::_baseCoins() { return GamePlayManager::battleCoinsAmount; }

std::string UI_RewardPopupOnBattleEnd::CoinsText(int amount, const std::string& prefix) {
    return prefix + "<sprite index=0>" + (amount == 0 ? std::string() : engine::FormatThousands(amount));
}

void UI_RewardPopupOnBattleEnd::SetTextCoins(engine::Text* text, int amount, const std::string& prefix) {
    if (text) text->SetText(CoinsText(amount, prefix));
}

void UI_RewardPopupOnBattleEnd::Start() {
    SetShown(_rewardPanel, false);
    SetShown(_protectPanel, false);
    Init();
}

void UI_RewardPopupOnBattleEnd::OnDisable() { Subscribe(false); }

// The wheel has a single callback slot, and the lambda holds a bare this, so OnDisable must empty
// the slot before the popup can go away.
void UI_RewardPopupOnBattleEnd::Subscribe(bool on) {
    if (!_bonusWheel) return;
    if (on)
        _bonusWheel->onMultChanged = [this](int mult) { OnMultChanged(mult); };
    else
        _bonusWheel->onMultChanged = nullptr;
}

// Without a battle instance the result counts as not won, and the protection offer is shown.
void UI_RewardPopupOnBattleEnd::Init() {
    const bool won = GamePlay::Instance && GamePlay::Instance->isPlayerWin();
    if (won)
        StartRoutine(DisplayDelay(nullptr, displayDelay, true));
    else
        ShowProtect();
}

void UI_RewardPopupOnBattleEnd::ShowProtect() { StartRoutine(DisplayDelay(_protectPanel, displayDelay, false)); }

// With the default 1.5 s delay the panel appears between 1.5 and 4 s after the start, depending on
// how long the advertisement takes. A win passes a null display, which SetShown skips, and uses
// only the wait.
engine::Routine UI_RewardPopupOnBattleEnd::DisplayDelay(engine::Ref<engine::GameObject> display, float delay,
                                                        bool thenShowReward) {
    SetShown(display, false);
    co_await engine::Wait(delay);
    // An advertisement may still be loading: give it a little longer, never more than 2.5 s.
    for (int i = 0; i < 5 && !Adz::IsRewaredAdAvailable(); ++i) co_await engine::Wait(0.5f);
    SetShown(display, true);
    if (links::InterstitialAdPlace() == 2 && GameManager::Instance && GameManager::Instance->CheckInterstitialAdTiming())
        Adz::ShowInterstitialAd();
    if (thenShowReward) ShowReward();
}

// _protectStat is -1 while unanswered, 0 after a refusal and 1 once protected. It changes inside
// the callback, not at the tap, so a refusal made while the advertisement is pending stands and
// the late reward is ignored.
void UI_RewardPopupOnBattleEnd::OnProtect() {
    engine::Log::Info("protect");
    if (_protectStat != -1) return;
    engine::Ref<UI_RewardPopupOnBattleEnd> self(this);
    Adz::ShowRewaredAd([self](bool rewarded) {
        if (!rewarded || !self || self->_protectStat != -1) return;  // the offer stays
        self->_protectStat = 1;
        SetShown(self->_protectPanel, false);
        GamePlayManager::useRankProtection = true;
        self->ShowReward();
    });
}

// A refusal goes to the exit after 0.1 s without opening the reward panel, so this popup pays no
// coins on that route.
void UI_RewardPopupOnBattleEnd::OnNoProtect() {
    engine::Log::Info("not protect");
    if (_protectStat != -1) return;
    _protectStat = 0;
    GamePlayManager::useRankProtection = false;
    SetShown(_protectPanel, false);
    StartRoutine(DelayNext(0.1f));
}

// The wheel is listened to only when an advertisement can be shown. Otherwise _mult keeps its
// initial 1 and the payout is the base amount.
void UI_RewardPopupOnBattleEnd::ShowReward() {
    if (Adz::ready()) {
        const bool ad = Adz::IsRewaredAdAvailable();
        SetShown(_btnGetReward, ad);
        if (ad) Subscribe(true);
    } else {
        SetShown(_btnGetReward, false);
    }
    SetTextCoins(_txtCoin.get(), _baseCoins(), "GET ");
    // Until the wheel speaks (or with no advertisement to buy a multiplier) the big line is the base.
    SetTextCoins(_txtXCoins.get(), _baseCoins(), "");
    SetShown(_rewardPanel, true);
}

void UI_RewardPopupOnBattleEnd::OnMultChanged(int mult) {
    _mult = mult;
    SetTextCoins(_txtXCoins.get(), mult * _baseCoins(), "");
    if (_txtXCoins) {
        // Switching the text off and on restarts whatever on it begins at enable, once per new
        // multiplier.
        _txtXCoins->gameObject().SetActive(false);
        _txtXCoins->gameObject().SetActive(true);
    }
}

void UI_RewardPopupOnBattleEnd::OnGetReward() {
    if (_claimed || _watchedAd || !Adz::IsRewaredAdAvailable()) return;
    // Stopped before the advertisement, so the multiplier the player chose is the one that gets
    // paid.
    if (_bonusWheel) _bonusWheel->Stop();
    engine::Ref<UI_RewardPopupOnBattleEnd> self(this);
    const bool shown = Adz::ShowRewaredAd([self](bool rewarded) {
        if (self) self->GetBonusRewards(rewarded);
    });
    // Refused outright: the wheel must not stay frozen on a choice nobody can buy.
    if (!shown && _bonusWheel) _bonusWheel->Play();
}

// An unfinished advertisement leaves the reward unclaimed and sets the wheel going again, so the
// player can retry or decline.
void UI_RewardPopupOnBattleEnd::GetBonusRewards(bool re) {
    if (_claimed) return;
    if (!re) {
        if (_bonusWheel) _bonusWheel->Play();
        return;
    }
    _watchedAd = true;
    // Unhooked before the payout: battleCoinsAmount is about to hold the multiplied sum, and a
    // further OnMultChanged would multiply that again on screen.
    Subscribe(false);
    orvane::firebase::FirebaseEventManager::ClaimBattleEndMultiplyReward();
    GetCoinsAndNext();
}

void UI_RewardPopupOnBattleEnd::OnNoThanks() {
    if (_claimed) return;
    _mult = 1;
    GetCoinsAndNext();
}

void UI_RewardPopupOnBattleEnd::GetCoinsAndNext() {
    if (_claimed) return;
    _claimed = true;
    // Paid: neither button looks as if a tap could do more in the moment before the popup goes.
    for (engine::GameObject* button : {_btnGetReward.get(), _btnNoThanks.get()})
        if (auto* b = button ? button->GetComponent<engine::Button>() : nullptr) b->SetInteractable(false);
    // With a base of 40 and _mult at 3 the total becomes 120, and 120 is both given to the player
    // and recorded as paid. A second pass would start from 120 and reach 360, which the _claimed
    // check above rules out.
    GamePlayManager::battleCoinsAmount = _mult * _baseCoins();
    CoinManager::GetCoins(GamePlayManager::battleCoinsAmount);
    GamePlayManager::battleCoinsPaid = GamePlayManager::battleCoinsAmount;
    StartRoutine(DelayNext(1.5f));
}

// Without a battle the popup just hides. Hiding comes last and also triggers OnDisable, which
// drops the wheel's callback.
engine::Routine UI_RewardPopupOnBattleEnd::DelayNext(float delay) {
    co_await engine::Wait(delay);
    if (GamePlay* battle = GamePlay::Instance) {
        if (GamePlayManager::play_mode == GamePlayManager::PlayMode::FreePlay)
            battle->FreePlayEnd();
        else
            battle->ShowSummary();
    }
    gameObject().SetActive(false);
}

}  // namespace gameplay
