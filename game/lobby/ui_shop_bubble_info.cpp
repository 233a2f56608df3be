/*
 * Hangs a hidden, pulsing "NEW ITEMS!" pill on the shop tab and shows it when the top league has
 * risen. Start launches a delayed check against a static baseline that outlives the object. If the
 * notice appears, the next lobby state change hides it through a subscription that Hide or
 * OnDestroy removes.
 */
#include "game/lobby/ui_shop_bubble_info.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/hud/ui_motion.hpp"
#include "game/lobby/game_lobby.hpp"
#include "game/progress/rank_manager.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

UI_ShopBubbleInfo& UI_ShopBubbleInfo::Create(engine::Transform& shopTab) {
    auto& holder = engine::GameObject::Create("ShopBubbleInfo", &shopTab);
    holder.AddComponent<engine::RectTransform>().Stretch();
    auto& bubble = holder.AddComponent<UI_ShopBubbleInfo>();

    auto& pill = UIStyle::PanelImage("InfoNewItem", holder.transform(), UIStyle::kRed, {250, 70});
    pill.SetSprite(UIStyle::Pill());
    // The pill's bottom edge sits 40 above the tab's top edge, so it floats clear of the tab.
    UIStyle::Place(pill.rectTransform(), {0.5f, 1}, {0, 40}, {0.5f, 0});
    pill.raycastTarget = false;
    auto& text = UIStyle::Label("Text", pill.transform(), "NEW ITEMS!", UIStyle::kSmall * 0.85f, UIStyle::kText, true,
                                engine::TextAnchor::MiddleCenter, {250, 70});
    text.raycastTarget = false;
    auto& pulse = pill.gameObject().AddComponent<UIPulse>();
    pulse.amplitude = 0.06f;
    pulse.period = 0.9f;
    bubble._infoNewItem = &pill.gameObject();
    pill.gameObject().SetActive(false);
    return bubble;
}

void UI_ShopBubbleInfo::Start() {
    if (_infoNewItem) _infoNewItem->SetActive(false);
    StartRoutine(Check());
}

engine::Routine UI_ShopBubbleInfo::Check() {
    co_await engine::Wait(kDelay);
    // The first check of a run only records the league. With 2 recorded, a later visit at 3 shows
    // the notice and stores 3, so another visit at 3 stays quiet.
    if (lastTopLeague < 0) {
        lastTopLeague = RankManager::youTopLeague;
        co_return;
    }
    if (RankManager::youTopLeague <= lastTopLeague) co_return;
    lastTopLeague = RankManager::youTopLeague;
    if (_infoNewItem) _infoNewItem->SetActive(true);
    _subscribed = true;
    _stateToken = GameLobby::event_StateChanged.Add([this](GameLobby::State) { Hide(); });
}

void UI_ShopBubbleInfo::Hide() {
    // The flag says whether the token belongs to a live subscription; Hide and OnDestroy both
    // clear it, so removal happens once.
    if (_subscribed) GameLobby::event_StateChanged.Remove(_stateToken);
    _subscribed = false;
    gameObject().SetActive(false);
}

// Covers an object destroyed while the notice is still up; the handler would otherwise keep a
// pointer to it.
void UI_ShopBubbleInfo::OnDestroy() {
    if (_subscribed) GameLobby::event_StateChanged.Remove(_stateToken);
    _subscribed = false;
}

}  // namespace gameplay
