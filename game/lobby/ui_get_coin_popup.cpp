/*
 * Builds and runs the popup that offers coins for watching a rewarded ad. On enable it either
 * closes itself, when no ad is available, or freezes the game's time scale, shows the amount and
 * pops its panel in. Watching hands the payment to CoinManager, whose callback closes the popup;
 * the other button closes it directly. OnDisable puts the saved time scale back.
 */
#include "game/lobby/ui_get_coin_popup.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/graphic_raycaster.hpp"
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

namespace {
constexpr int kSortingOrder = 25;  // over the lobby's screens and the settings panel
}

// The sum grows with the league: in league 3 it is three times baseCoins. The clamp keeps a league
// below 1 from giving zero or a negative sum and caps the factor at the highest league.
int UI_GetCoinPopup::amount() const { return baseCoins * std::clamp(RankManager::youLeague(), 1, RankManager::highestLeague); }

void UI_GetCoinPopup::OnEnable() {
    // Checked before the time scale is touched, so a popup that leaves at once never pauses the
    // game.
    if (!orvane::adz::Adz::IsRewaredAdAvailable()) {
        OnClose();
        return;
    }
    // Saved before it is set to zero; OnDisable restores this value and not a fixed 1, so a game
    // that was already slowed or paused stays so.
    _timeScale = engine::Time::timeScale();
    _paused = true;
    engine::Time::SetTimeScale(0);
    if (_txtCoin) _txtCoin->SetText(engine::FormatThousands(amount()));
    StartRoutine(PopIn());
}

void UI_GetCoinPopup::OnDisable() {
    if (_paused) engine::Time::SetTimeScale(_timeScale);
    // Cleared so that a second disable does not write an outdated time scale over a newer one.
    _paused = false;
    StopAllRoutines();
}

engine::Routine UI_GetCoinPopup::PopIn() {
    // Falls back to the root's first child when no panel was assigned; with neither, the routine
    // ends without an animation.
    engine::GameObject* panel = _panel ? _panel.get()
                                       : (transform().children().empty() ? nullptr : &transform().children().front()->gameObject());
    if (!panel) co_return;
    engine::Ref<engine::GameObject> target = panel;
    target->transform().SetLocalScale(engine::Vector3(0));
    // Runs on unscaled time because the popup itself has set the time scale to zero. Each frame
    // closes a share t of the remaining distance: at scale 0.5 and t 0.4 the next scale is 0.5 +
    // 0.5 * 0.4 = 0.7.
    for (float t = 0; t < 1.1f; t += kPopSpeed * engine::Time::unscaledDeltaTime()) {
        // The panel may have been destroyed while the routine was suspended, so the Ref is tested
        // after every frame.
        if (!target) co_return;
        const engine::Vector3 s = target->transform().localScale();
        target->transform().SetLocalScale(s + (engine::Vector3(1) - s) * std::min(t, 1.0f));
        co_await engine::NextFrame();
    }
    // Lands exactly on full size, since a long frame can end the loop before t was used near 1.
    if (target) target->transform().SetLocalScale(engine::Vector3(1));
}

void UI_GetCoinPopup::OnWatch() {
    engine::Ref<UI_GetCoinPopup> self = this;
    // The amount is worked out at the press and passed by value. The callback reports the claim
    // even if the popup has gone, and closes it only if it still exists.
    CoinManager::GetRewardCoins(amount(), [self] {
        orvane::firebase::FirebaseEventManager::ClaimGetMoreCoins();
        if (self) self->OnClose();
    });
    // An ad closed early pays nothing: the popup stays up, to be watched again or closed.
}

void UI_GetCoinPopup::OnClose() { engine::Destroy(&gameObject()); }

void UI_GetCoinPopup::Build(engine::GameObject& root) {
    UIStyle::Layer(root, kSortingOrder);
    // Opened on its own (not under a canvas), it scales with the screen like the lobby does.
    root.AddComponent<engine::CanvasScaler>();

    auto& panel = engine::GameObject::Create("Panel", &root.transform());
    panel.AddComponent<engine::RectTransform>().Stretch();
    UIStyle::Backdrop(panel.transform());
    auto& card = UIStyle::PanelImage("Card", panel.transform(), UIStyle::kPanel, {860, 900});
    auto& title = UIStyle::Label("Title", card.transform(), "FREE COINS", UIStyle::kHeading, UIStyle::kGold);
    UIStyle::Place(title.rectTransform(), {0.5f, 1}, {0, -100});
    auto& coin = UIStyle::Image("Coin", card.transform(), engine::Color::white, HudArt::Coin(), {220, 220});
    coin.rectTransform().SetAnchoredPosition({0, 130});
    coin.raycastTarget = false;
    // The zero is a placeholder until OnEnable writes the real amount.
    auto& amountText = UIStyle::Label("TxtCoin", card.transform(), "0", UIStyle::kTitle, UIStyle::kGold);
    amountText.rectTransform().SetAnchoredPosition({0, -50});
    auto& hint = UIStyle::Label("Hint", card.transform(), "Watch a short ad to get them", UIStyle::kSmall,
                                UIStyle::kTextMuted, false);
    hint.rectTransform().SetAnchoredPosition({0, -140});
    auto& watch = UIStyle::Button("BtnWatch", card.transform(), "WATCH AD", UIStyle::kGreen, {560, 160});
    UIStyle::Place(*watch.GetComponent<engine::RectTransform>(), {0.5f, 0}, {0, 200}, {0.5f, 0});
    auto& close = UIStyle::Button("BtnClose", card.transform(), "NO THANKS", UIStyle::kPanelLight, {400, 144});
    // Both buttons are placed by their bottom edge: this one spans 40 to 184, which leaves 16
    // units below the watch button at 200.
    UIStyle::Place(*close.GetComponent<engine::RectTransform>(), {0.5f, 0}, {0, 40}, {0.5f, 0});

    auto& popup = root.AddComponent<UI_GetCoinPopup>();
    popup._txtCoin = &amountText;
    // Hands PopIn the whole panel, so the backdrop scales in together with the card.
    popup._panel = &panel;
    engine::Ref<UI_GetCoinPopup> self = &popup;
    watch.onClick.Add([self] {
        if (self) self->OnWatch();
    });
    close.onClick.Add([self] {
        if (self) self->OnClose();
    });
}

}  // namespace gameplay
