/*
 * Keeps the displayed balance in step with CoinManager and offers rewarded ads for more coins. Two
 * independent routines do the timed work: CountUp animates a gain, and OfferCheck hides the offer,
 * polls until an ad is available and shows it again. Each has a handle, so a newer run replaces
 * the older one. The event tokens live from OnEnable to OnDisable, and the text is read afresh on
 * enabling because changes in between go unheard.
 */
#include "game/lobby/ui_coin_panel.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/number_format.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/hud/hud_art.hpp"
#include "game/hud/hud_names.hpp"
#include "game/progress/coin_manager.hpp"
#include "game/progress/rank_manager.hpp"
#include "game/services/adz.hpp"
#include "game/services/firebase_event_manager.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

using orvane::adz::Adz;

void UI_CoinPanel::SetText(int v) {
    // A damaged balance never reads as negative.
    if (_txt) _txt->SetText(engine::FormatThousands(std::max(v, 0)));
}

// The clamp keeps a league below 1 from paying nothing: with the default base, league 0 pays 1000,
// the same as league 1.
int UI_CoinPanel::rewardCoins() const { return getMoreCoinBase * std::clamp(RankManager::youLeague(), 1, RankManager::highestLeague); }

bool UI_CoinPanel::isOfferShown() const { return _getFreeCoinsPanel && _getFreeCoinsPanel->activeSelf(); }

void UI_CoinPanel::Start() {
    SetText(CoinManager::totalCoins());
    // Create adds the CanvasGroup without storing it, so it is looked up here. Until then Update
    // has nothing to pulse.
    if (!_canvaslbFreeCoins && _getFreeCoinsPanel) _canvaslbFreeCoins = _getFreeCoinsPanel->GetComponent<engine::CanvasGroup>();
}

void UI_CoinPanel::OnEnable() {
    SetText(CoinManager::totalCoins());
    _coinToken = CoinManager::onCoinUpdated.Add([this](int total) { OnCoinChanged(total); });
    _notEnoughToken = CoinManager::onNotEnoughCoins.Add([this] { GetMoreCoin(); });
    // Disabling stopped any earlier check, so a fresh one starts without delay.
    RestartOfferCheck(0);
}

void UI_CoinPanel::OnDisable() {
    CoinManager::onCoinUpdated.Remove(_coinToken);
    CoinManager::onNotEnoughCoins.Remove(_notEnoughToken);
    _coinToken = _notEnoughToken = 0;
    // Ends both the count-up and the offer check; OnEnable shows the final balance at once instead
    // of resuming the count.
    StopAllRoutines();
}

void UI_CoinPanel::Update() {
    if (!_canvaslbFreeCoins || !_canvaslbFreeCoins->gameObject().activeInHierarchy()) return;
    // The sine's absolute value runs from 0 to 1, so the alpha swings between 0.3 and 1 and the
    // offer never fades out fully. One pulse takes about 1.6 s.
    _canvaslbFreeCoins->alpha = std::min(std::fabs(std::sin(2 * engine::Time::time())), 1.0f) * 0.7f + 0.3f;
}

void UI_CoinPanel::OnCoinChanged(int total) {
    // A count still running would keep writing its older numbers over the new ones.
    if (_doRunningText.IsRunning()) StopRoutine(_doRunningText);
    const int change = CoinManager::lastCoinChangedAmount();
    if (change <= 0) {
        SetText(total);
        return;
    }
    // Subtracting the change gives the balance before it: a total of 1500 after a gain of 500
    // counts up from 1000.
    _doRunningText = StartRoutine(CountUp(total - change, total));
}

// After the wait, t gains 3 per second, so the count takes about a third of a second. From 1000 to
// 1500, t = 0.5 shows 1250. The fraction is capped at 1 while t runs on to 1.1, which holds the
// end value briefly.
engine::Routine UI_CoinPanel::CountUp(int from, int total) {
    co_await engine::Wait(kWaitRunText);
    for (float t = 0;; t += kCountUpSpeed * engine::Time::deltaTime()) {
        if (t >= 1.1f) break;
        SetText(static_cast<int>(std::trunc(from + std::min(t, 1.0f) * static_cast<float>(total - from))));
        co_await engine::NextFrame();
    }
    // Read from the manager as an integer, so the last number shown is exact even where the float
    // arithmetic above has rounded a large balance.
    SetText(CoinManager::totalCoins());
}

// The plus button stays visible and is only disabled, while the offer disappears. The label is
// rewritten on each showing because the reward follows the league.
void UI_CoinPanel::ShowGetMoreCoin(bool show) {
    if (_btnPlus) _btnPlus->SetInteractable(show);
    if (_getFreeCoinsPanel) _getFreeCoinsPanel->SetActive(show && showOffer);
    if (show && _lbGetFreeCoins) _lbGetFreeCoins->SetText("FREE <sprite index=0>" + engine::FormatThousands(rewardCoins()));
}

void UI_CoinPanel::CheckGetMoreCoinAvailable() { RestartOfferCheck(0); }

// At most one check runs at a time. An inactive panel starts none; its OnEnable does that later.
void UI_CoinPanel::RestartOfferCheck(float delay) {
    if (_offerCheck.IsRunning()) StopRoutine(_offerCheck);
    if (!gameObject().activeInHierarchy()) return;
    _offerCheck = StartRoutine(OfferCheck(delay));
}

// The delay passes before anything is hidden. If the ad service is not ready, the routine ends
// with the offer hidden, and only another restart looks again.
engine::Routine UI_CoinPanel::OfferCheck(float delay) {
    if (delay > 0) co_await engine::Wait(delay);
    ShowGetMoreCoin(false);
    if (!Adz::ready()) co_return;
    while (!Adz::IsRewaredAdAvailable()) co_await engine::Wait(kOfferPollSeconds);
    ShowGetMoreCoin(true);
}

void UI_CoinPanel::GetMoreCoin() {
    // One popup at a time, and none over a paused game (a popup of its own is already up).
    if (_popup || !Adz::IsRewaredAdAvailable() || engine::Time::timeScale() <= 0) return;
    // A wrong prefab name costs a warning and leaves the offer as it is.
    if (!engine::Prefabs::Has(_getCoinPopup)) {
        engine::Log::Warning("[lobby] no get-coin popup at \"{}\"", _getCoinPopup);
        return;
    }
    // Kept so that the test above turns away further requests while this popup exists.
    _popup = engine::Instantiate(_getCoinPopup);
    ShowGetMoreCoin(false);
    RestartOfferCheck(kOfferRecheckSeconds);
}

void UI_CoinPanel::GetRewardCoin() {
    if (!Adz::IsRewaredAdAvailable()) return;
    // Hidden before the ad is requested, so the offer cannot be tapped twice.
    ShowGetMoreCoin(false);
    engine::Ref<UI_CoinPanel> self = this;
    // The claim is reported even if the panel has gone by then. If it is still there, this restart
    // replaces any check already waiting, so two never run side by side.
    CoinManager::GetRewardCoins(rewardCoins(), [self] {
        orvane::firebase::FirebaseEventManager::ClaimGetMoreCoins();
        if (self) self->RestartOfferCheck(kOfferRecheckSeconds);
    });
    // Closed early, the ad pays nothing and the callback never comes: look again in a moment.
    RestartOfferCheck(kOfferRecheckSeconds);
}

UI_CoinPanel& UI_CoinPanel::Create(engine::Transform& parent) {
    auto& pill = UIStyle::PanelImage("CoinPanel", parent, UIStyle::kPanelDark.WithAlpha(0.9f), {420, 110});
    pill.SetSprite(UIStyle::Pill());
    // With the pivot in the top right corner, the pill is positioned by that corner.
    pill.rectTransform().SetPivot({1, 1});
    auto& coinIcon = UIStyle::Image("Icon", pill.transform(), engine::Color::white, HudArt::Coin(), {84, 84});
    UIStyle::Place(coinIcon.rectTransform(), {0, 0.5f}, {16, 0}, {0, 0.5f});
    coinIcon.raycastTarget = false;
    // Between the icon and the plus button; a long balance shrinks to fit.
    auto& balance = UIStyle::Label("TxtCoins", pill.transform(), "0", UIStyle::kBody, UIStyle::kGold, true,
                                   engine::TextAnchor::MiddleRight, {200, 80});
    UIStyle::Place(balance.rectTransform(), {1, 0.5f}, {-140, 0}, {1, 0.5f});
    balance.SetAutoSize(true, 26, UIStyle::kBody);
    balance.raycastTarget = false;
    auto& plus = UIStyle::Button("BtnPlus", pill.transform(), "+", UIStyle::kGreen, {UIStyle::kMinTouch, UIStyle::kMinTouch});
    plus.GetComponent<engine::UIImage>()->SetSprite(UIStyle::Disc());
    UIStyle::Place(*plus.GetComponent<engine::RectTransform>(), {1, 0.5f}, {14, 0}, {1, 0.5f});

    // The offer hangs under the pill: a watch-an-ad button with what it pays.
    auto& offer = UIStyle::Button("BtnFreeCoins", pill.transform(), "", UIStyle::kPurple, {380, UIStyle::kMinTouch});
    offer.GetComponent<engine::UIImage>()->SetSprite(UIStyle::Pill());
    // Anchored to the pill's bottom right corner by its own top right one, which leaves a gap of 8
    // units below the pill.
    UIStyle::Place(*offer.GetComponent<engine::RectTransform>(), {1, 0}, {-20, -8}, {1, 1});
    auto& adIcon = UIStyle::Image("AdIcon", offer.transform(), engine::Color::white, HudArt::Icon(HudPaths::kAdIcon), {64, 64});
    UIStyle::Place(adIcon.rectTransform(), {0, 0.5f}, {22, 0}, {0, 0.5f});
    adIcon.raycastTarget = false;
    auto& label = UIStyle::Label("Text", offer.transform(), "FREE", UIStyle::kSmall, UIStyle::kText, true,
                                 engine::TextAnchor::MiddleLeft, {260, 70});
    UIStyle::Place(label.rectTransform(), {0, 0.5f}, {100, 0}, {0, 0.5f});
    label.SetAutoSize(true, 22, UIStyle::kSmall);
    label.raycastTarget = false;
    offer.gameObject().AddComponent<engine::CanvasGroup>();
    // Starts hidden; OfferCheck brings it up once an ad is available.
    offer.gameObject().SetActive(false);

    // The fields are filled in after the component is added, so the methods that use them test
    // each for null.
    auto& panel = pill.gameObject().AddComponent<UI_CoinPanel>();
    panel._txt = &balance;
    panel._btnPlus = &plus;
    panel._getFreeCoinsPanel = &offer.gameObject();
    panel._lbGetFreeCoins = &label;
    engine::Ref<UI_CoinPanel> self = &panel;
    // The plus button opens the popup, while the offer below goes straight to the ad.
    plus.onClick.Add([self] {
        if (self) self->GetMoreCoin();
    });
    offer.onClick.Add([self] {
        if (self) self->GetRewardCoin();
    });
    return panel;
}

}  // namespace gameplay
