/*
 * Claims the reward for youTopLeague as soon as the popup is enabled and pays it there; the button
 * only dismisses the popup. OnEnable stops time, then takes the claim, and a result of zero or
 * less deactivates the object before any widget is filled. OnDisable sets time running again.
 * Build makes the widgets and hands them to the component, whose methods skip those that are not
 * set.
 */
#include "game/lobby/ui_league_reward_popup.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic_raycaster.hpp"
#include "engine/ui/number_format.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/hud/hud_art.hpp"
#include "game/lobby/ui_league_icon.hpp"
#include "game/progress/coin_manager.hpp"
#include "game/progress/rank_manager.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

namespace {
constexpr int kSortingOrder = 16;  // over the ranking screen
}

std::string UI_LeagueRewardPopup::Description(int beaten, int current) {
    std::string text = "You beat the <color=yellow>" + RankManager::GetLeagueName(beaten) + " League</color>!";
    // Beating the highest league leaves no next one to name, so `current` is not used in that
    // case.
    if (beaten >= RankManager::highestLeague)
        text += "\nKeep fighting and master all skills!";
    else
        text += "\nNow you've ranked up to\nthe <color=yellow>" + RankManager::GetLeagueName(current) + " League.";
    return text;
}

void UI_LeagueRewardPopup::OnEnable() {
    engine::Time::SetTimeScale(0);
    const int beaten = RankManager::youTopLeague;
    // The claim is the only gate on the payout below: its result is both the yes or no and the
    // sum, so it must be taken exactly once per opening.
    _rewards = RankManager::ClaimTopLeagueReward(beaten);
    if (_rewards <= 0) {
        engine::Log::Info("[lobby] the reward for the {} League is already paid", RankManager::GetLeagueName(beaten));
        gameObject().SetActive(false);
        return;
    }
    CoinManager::GetCoins(_rewards);
    // The picture is of the league the player is in now, while the text names the beaten league
    // first.
    if (_imgIcon) _imgIcon->SetSprite(UI_LeagueIcon::Picture(RankManager::youLeague()));
    if (_txtCoins) _txtCoins->SetText(engine::FormatThousands(_rewards));
    if (_txtDesc) _txtDesc->SetText(Description(beaten, RankManager::youLeague()));
    // GetRewards switches the button off, so each paying opening switches it on again.
    if (_btnGetReward) _btnGetReward->SetInteractable(true);
}

// Writes a plain 1, whatever the scale was before the popup opened.
void UI_LeagueRewardPopup::OnDisable() { engine::Time::SetTimeScale(1); }

void UI_LeagueRewardPopup::GetRewards() {
    // Switched off before the destroy, so that a second tap cannot start another one. No coins are
    // paid here; OnEnable has done that.
    if (_btnGetReward) _btnGetReward->SetInteractable(false);
    engine::Destroy(&gameObject());
}

void UI_LeagueRewardPopup::Build(engine::GameObject& root) {
    UIStyle::Layer(root, kSortingOrder);

    UIStyle::Backdrop(root.transform());
    auto& card = UIStyle::PanelImage("Card", root.transform(), UIStyle::kPanel, {900, 1180});
    auto& title = UIStyle::Label("Title", card.transform(), "LEAGUE REWARD", UIStyle::kHeading, UIStyle::kGold);
    UIStyle::Place(title.rectTransform(), {0.5f, 1}, {0, -90});
    auto& glow = UIStyle::Image("Glow", card.transform(), UIStyle::kGold.WithAlpha(0.45f), UIStyle::Glow(), {420, 420});
    glow.rectTransform().SetAnchoredPosition({0, 250});
    glow.raycastTarget = false;
    auto& icon = UIStyle::Image("ImgIcon", card.transform(), engine::Color::white, UIStyle::Disc(), {260, 260});
    icon.rectTransform().SetAnchoredPosition({0, 250});
    icon.raycastTarget = false;
    auto& desc = UIStyle::Label("TxtDesc", card.transform(), "", UIStyle::kBody, UIStyle::kText, true,
                                engine::TextAnchor::MiddleCenter, {820, 260});
    desc.rectTransform().SetAnchoredPosition({0, -20});
    desc.SetWrap(true);
    auto& coins = engine::GameObject::Create("Coins", &card.transform());
    coins.AddComponent<engine::RectTransform>().SetSizeDelta({700, 130});
    coins.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -230});
    auto& coinIcon = UIStyle::Image("Icon", coins.transform(), engine::Color::white, HudArt::Coin(), {110, 110});
    coinIcon.rectTransform().SetAnchoredPosition({-200, 0});
    coinIcon.raycastTarget = false;
    auto& amount = UIStyle::Label("TxtCoins", coins.transform(), "0", UIStyle::kTitle, UIStyle::kGold, true,
                                  engine::TextAnchor::MiddleLeft, {440, 130});
    amount.rectTransform().SetAnchoredPosition({90, 0});
    auto& get = UIStyle::Button("BtnGetReward", card.transform(), "CLAIM", UIStyle::kGreen, {520, 170});
    UIStyle::Place(*get.GetComponent<engine::RectTransform>(), {0.5f, 0}, {0, 60}, {0.5f, 0});

    auto& popup = root.AddComponent<UI_LeagueRewardPopup>();
    popup._imgIcon = &icon;
    popup._txtDesc = &desc;
    popup._txtCoins = &amount;
    popup._btnGetReward = &get;
    // The callback keeps a Ref and tests it, so a press that arrives once the component is gone
    // does nothing.
    engine::Ref<UI_LeagueRewardPopup> self = &popup;
    get.onClick.Add([self] {
        if (self) self->GetRewards();
    });
}

}  // namespace gameplay
