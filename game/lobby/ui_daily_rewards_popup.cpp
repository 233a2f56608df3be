/*
 * Builds the daily coin popup and pays its claim once. On enable it hides its panel, then either
 * switches itself off or polls until a rewarded video is available and shows the panel. The player
 * can take the multiplied sum after a video, take the single sum at once, or leave. _claimed and
 * _adPending keep the two paying paths apart, and StillDue checks the claim shared with the login
 * bonus just before coins are paid. Finish ends a claim by destroying the object, while OnLater
 * only deactivates it, so it can be enabled again.
 */
#include "game/lobby/ui_daily_rewards_popup.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/number_format.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/hud/hud_art.hpp"
#include "game/hud/ui_motion.hpp"
#include "game/lobby/ui_loging_bonus.hpp"
#include "game/lobby/ui_notify_dot.hpp"
#include "game/progress/coin_manager.hpp"
#include "game/progress/daily_reward_manager.hpp"
#include "game/progress/progress_hooks.hpp"
#include "game/services/adz.hpp"
#include "game/services/firebase_event_manager.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

using orvane::adz::Adz;
using orvane::firebase::FirebaseEventManager;

namespace {
constexpr const char* kCoinPile = "Daily/coin_pile";
constexpr const char* kAdIcon = "UI Icons/ad";
}  // namespace

void UI_DailyRewardsPopup::Build(engine::GameObject& root) {
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.Stretch();
    auto& popup = root.AddComponent<UI_DailyRewardsPopup>();
    engine::Ref<UI_DailyRewardsPopup> self = &popup;

    auto& panelRt = root.transform();
    // The visuals hang under this child and not directly on the root, so the component can stay
    // active and run its wait routine with nothing on screen.
    auto& panelGo = engine::GameObject::Create("Panel", &panelRt);
    panelGo.AddComponent<engine::RectTransform>().Stretch();
    popup._panel = &panelGo;
    UIStyle::Backdrop(panelGo.transform());
    auto& card = UIStyle::PanelImage("Card", panelGo.transform(), UIStyle::kPanel, {900, 1160});
    card.gameObject().AddComponent<UIPopIn>();
    auto& title = UIStyle::Label("Title", card.transform(), "DAILY COINS", UIStyle::kHeading, UIStyle::kGold);
    UIStyle::Place(title.rectTransform(), {0.5f, 1}, {0, -90});
    title.raycastTarget = false;

    auto& glow = UIStyle::Image("Glow", card.transform(), UIStyle::kGold.WithAlpha(0.55f), UIStyle::Glow(), {560, 560});
    glow.rectTransform().SetAnchoredPosition({0, 160});
    glow.raycastTarget = false;
    glow.gameObject().AddComponent<UIPulse>().amplitude = 0.08f;
    popup._glow = &glow.gameObject();
    auto& pile = UIStyle::Image("Icon", card.transform(), engine::Color::white, HudArt::Icon(kCoinPile), {340, 340});
    pile.rectTransform().SetAnchoredPosition({0, 170});
    pile.raycastTarget = false;

    // This label and the one on the refusal button start empty; OnEnable fills both from
    // baseCoins.
    auto& mul = UIStyle::Label("TxtCoinsMul", card.transform(), "", UIStyle::kTitle, UIStyle::kGold, true,
                               engine::TextAnchor::MiddleCenter, {800, 120});
    mul.rectTransform().SetAnchoredPosition({0, -90});
    mul.raycastTarget = false;
    popup._txtCoinsMul = &mul;

    auto& get = UIStyle::Button("BtnGetRewards", card.transform(), "", UIStyle::kPurple, {620, 170});
    get.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -250});
    auto& adIcon = UIStyle::Image("Icon", get.transform(), engine::Color::white, HudArt::Icon(kAdIcon), {100, 100});
    adIcon.rectTransform().SetAnchoredPosition({-220, 0});
    adIcon.raycastTarget = false;
    // The x5 is fixed text while the payment uses kAdMultiplier, so the two have to be changed
    // together.
    auto& getText = UIStyle::Label("Text", get.transform(), "CLAIM x5", UIStyle::kHeading, UIStyle::kText, true,
                                   engine::TextAnchor::MiddleCenter, {440, 110});
    getText.rectTransform().SetAnchoredPosition({50, 0});
    getText.raycastTarget = false;
    get.onClick.Add([self] {
        if (self) self->OnGetRewards();
    });

    auto& no = UIStyle::Button("BtnNoThanks", card.transform(), "", UIStyle::kPanelLight, {620, 150});
    no.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -440});
    auto& noText = UIStyle::Label("TxtCoins", no.transform(), "", UIStyle::kBody, UIStyle::kText, true,
                                  engine::TextAnchor::MiddleCenter, {600, 110});
    noText.raycastTarget = false;
    popup._txtCoins = &noText;
    no.onClick.Add([self] {
        if (self) self->OnNoThanks();
    });

    // Not now: the day's claim stays open for the login bonus (the two share it).
    auto& later = UIStyle::Button("BtnClose", card.transform(), "X", UIStyle::kRed, {UIStyle::kMinTouch, UIStyle::kMinTouch});
    later.GetComponent<engine::UIImage>()->SetSprite(UIStyle::Disc());
    UIStyle::Place(*later.GetComponent<engine::RectTransform>(), {1, 1}, {-24, -24}, {1, 1});
    later.onClick.Add([self] {
        if (self) self->OnLater();
    });
}

void UI_DailyRewardsPopup::OnLater() {
    // Ignored while a video is up, so the popup stays in place to receive the result.
    if (_adPending) return;
    gameObject().SetActive(false);
}

void UI_DailyRewardsPopup::OnEnable() {
    // Hidden before anything is decided, since the panel may still be on from an earlier enable
    // that ended in OnLater.
    if (_panel) _panel->SetActive(false);
    // The login bonus open (the player tapped the calendar first) takes the day's claim.
    auto* bonus = engine::GameObject::FindObjectOfType<UI_LogingBonus>();
    // Any one of three conditions sends the popup away: the ad service is not ready, the login
    // bonus is on screen, or no claim is available. It is only deactivated, so a later enable asks
    // again.
    if (!Adz::ready() || (bonus && bonus->gameObject().activeInHierarchy()) || !DailyRewardManager::LoginRewardsAvailabe()) {
        gameObject().SetActive(false);
        return;
    }
    // Widened to 64 bits before the multiplication. With the default 500 the big label shows 500 *
    // 5 = 2500 and the refusal button 500.
    const std::int64_t amount = baseCoins;
    if (_txtCoinsMul) _txtCoinsMul->SetText(engine::FormatThousands(amount * kAdMultiplier));
    if (_txtCoins) _txtCoins->SetText("No thanks, just " + engine::FormatThousands(amount));
    // Ends a poll left from an earlier enable, so two never run side by side.
    StopAllRoutines();
    StartRoutine(WaitForAd());
}

// Checks first and waits afterwards, so a video that is already available shows the panel without
// delay. The wait is in real time, so a time scale of zero does not stall it. There is no limit on
// the number of polls.
engine::Routine UI_DailyRewardsPopup::WaitForAd() {
    while (!ProgressHooks::RewardedAdAvailable()) co_await engine::WaitRealtime(kPollSeconds);
    if (_panel) _panel->SetActive(true);
}

// A true from IsRewardAlready is taken here as the claim being open. This is more than a query:
// when the claim is gone it destroys the popup, so callers must return at once on false.
bool UI_DailyRewardsPopup::StillDue() {
    if (DailyRewardManager::IsRewardAlready(DailyRewardManager::key_lastGetCoinReward)) return true;
    engine::Log::Warning("[daily coins] already claimed today; nothing paid");
    engine::Destroy(&gameObject());
    return false;
}

void UI_DailyRewardsPopup::OnGetRewards() {
    if (_claimed || _adPending) return;
    // Set before the video is requested, so it holds even if the callback runs immediately, and a
    // second tap cannot request another.
    _adPending = true;
    engine::Ref<UI_DailyRewardsPopup> self = this;
    // As CoinManager::GetRewardCoins, but the popup also hears a video closed early, so the
    // other button cannot pay while a video is up.
    ProgressHooks::ShowRewardedAd([self](bool rewarded) {
        // If the popup was destroyed during the video, nothing is paid or recorded here.
        if (!self) return;
        // Cleared for either outcome, so after a video closed early all three buttons work again.
        self->_adPending = false;
        // StillDue comes last because it can destroy the popup; an unrewarded video stops before
        // reaching it and leaves the offer open.
        if (!rewarded || self->_claimed || !self->StillDue()) return;
        self->_claimed = true;
        CoinManager::GetCoins(self->baseCoins * kAdMultiplier);
        FirebaseEventManager::ClaimDailyRewards();
        self->Finish();
    });
}

void UI_DailyRewardsPopup::OnNoThanks() {
    if (_claimed || _adPending || !StillDue()) return;
    // Set before paying, so another tap on either paying button finds the claim taken even if the
    // object lingers after Finish.
    _claimed = true;
    CoinManager::GetCoins(baseCoins);
    Finish();
}

// Common end of both claims, called after the coins are credited. The dots are refreshed after
// GetCoinRewards so that they reflect the state it leaves.
void UI_DailyRewardsPopup::Finish() {
    DailyRewardManager::GetCoinRewards();
    UI_NotifyDot::RefreshAll();
    engine::Destroy(&gameObject());
}

}  // namespace gameplay
