/*
 * Supplies ready-made interface pieces that other screens put together: a top bar, an ad badge, a
 * placed label and a fill bar, plus a helper that makes a subtree ignore taps. The functions keep
 * no state; each one creates objects under the parent it is given and returns what the caller
 * needs to wire or update.
 */
#include "game/lobby/lobby_screen_parts.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/hud/hud_art.hpp"
#include "game/hud/hud_names.hpp"
#include "game/lobby/ui_coin_panel.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

LobbyScreenParts::TopBar LobbyScreenParts::BuildTopBar(engine::Transform& parent, const std::string& title,
                                                       const char* backName) {
    TopBar out;
    auto& bar = UIStyle::Image("TopBar", parent, UIStyle::kPanelDark.WithAlpha(0.92f), engine::Sprite::White(),
                               {100, kTopBarHeight});
    // The plain white sprite has to stretch across the whole bar instead of keeping its own
    // proportions.
    bar.SetPreserveAspect(false);
    auto& rt = bar.rectTransform();
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetPivot({0.5f, 1});
    // Replaces the nominal width of 100 given above: with the anchors on both top corners, a delta
    // of 0 means the full width of the parent.
    rt.SetSizeDelta({0, kTopBarHeight});
    rt.SetAnchoredPosition({0, 0});
    out.bar = &bar.gameObject();

    // The lobby's coin panel at the left (the lobby's own is hidden under the screen, and a
    // purchase short of coins offers the get-coin popup through it), the close button at the right.
    out.coins = &UI_CoinPanel::Create(bar.transform());
    UIStyle::Place(*out.coins->GetComponent<engine::RectTransform>(), {0, 0.5f}, {28, 0}, {0, 0.5f});
    // Smaller than the lobby's, so the title keeps its room between it and the close button.
    out.coins->transform().SetLocalScale(engine::Vector3(kCoinPanelScale));

    // The heading takes no taps, and neither do the strokes of the cross below, so they cannot
    // block a button they overlap.
    auto& heading = UIStyle::Label("Title", bar.transform(), title, UIStyle::kHeading, UIStyle::kGold, true,
                                   engine::TextAnchor::MiddleCenter, {320, 100});
    UIStyle::Place(heading.rectTransform(), {0.5f, 0.5f}, {kTitleX, 0});
    heading.raycastTarget = false;

    auto& back = UIStyle::Button(backName, bar.transform(), "", UIStyle::kRed, {150, 144});
    UIStyle::Place(*back.GetComponent<engine::RectTransform>(), {1, 0.5f}, {-28, 0}, {1, 0.5f});
    // Two 84 by 16 strokes through the same centre, turned by 45 and -45 degrees, form the X of
    // the close button.
    for (float angle : {45.0f, -45.0f}) {
        auto& stroke = UIStyle::Image("Cross", back.transform(), UIStyle::kText, engine::Sprite::White(), {84, 16});
        stroke.SetPreserveAspect(false);
        stroke.transform().SetLocalEulerAngles({0, 0, angle});
        stroke.raycastTarget = false;
    }
    out.back = &back;
    return out;
}

engine::GameObject& LobbyScreenParts::AdBadge(engine::Transform& parent, engine::Vector2 size) {
    auto& badge = UIStyle::PanelImage("LbUpByAd", parent, UIStyle::kGold, size);
    badge.SetSprite(UIStyle::Pill());
    badge.raycastTarget = false;
    // The contents scale with the badge. At the default 230 by 64 the icon is 56 square, the text
    // is 32 high and its box is 166 wide.
    auto& icon = UIStyle::Image("Icon", badge.transform(), engine::Color::white, HudArt::Icon(HudPaths::kAdIcon),
                                {size.y - 8, size.y - 8});
    UIStyle::Place(icon.rectTransform(), {0, 0.5f}, {8, 0}, {0, 0.5f});
    icon.raycastTarget = false;
    auto& text = UIStyle::Label("Text", badge.transform(), "WATCH AD", size.y * 0.5f, UIStyle::kPanelDark, true,
                                engine::TextAnchor::MiddleCenter, {size.x - size.y, size.y});
    UIStyle::Place(text.rectTransform(), {1, 0.5f}, {-8, 0}, {1, 0.5f});
    text.raycastTarget = false;
    return badge.gameObject();
}

engine::Text& LobbyScreenParts::PlacedLabel(std::string name, engine::Transform& parent, std::string text, float size,
                                            const engine::Color& color, engine::Vector2 anchor,
                                            engine::Vector2 position, engine::Vector2 pivot, engine::Vector2 rect,
                                            engine::TextAnchor align) {
    auto& t = UIStyle::Label(std::move(name), parent, std::move(text), size, color, true, align, rect);
    UIStyle::Place(t.rectTransform(), anchor, position, pivot);
    t.raycastTarget = false;
    return t;
}

// The fill starts empty. The caller shows progress by setting the fill amount on the returned
// image, from 0 for empty to 1 for full, and reaches the track through its parent.
engine::UIImage& LobbyScreenParts::FillBar(std::string name, engine::Transform& parent, engine::Vector2 size,
                                           const engine::Color& track, const engine::Color& fill, float inset) {
    auto& back = UIStyle::PanelImage(std::move(name), parent, track, size);
    back.SetSprite(UIStyle::Pill());
    back.raycastTarget = false;
    auto& bar = UIStyle::Image("Fill", back.transform(), fill, engine::Sprite::White(), size);
    bar.SetPreserveAspect(false);
    bar.SetType(engine::UIImage::Type::Filled);
    bar.SetFillMethod(engine::UIImage::FillMethod::Horizontal);
    bar.SetFillOrigin(engine::UIImage::Left);
    bar.SetFillAmount(0);
    bar.raycastTarget = false;
    // Stretching replaces the size passed at creation. An inset of 6 in a 300 by 40 track leaves a
    // fill of 288 by 28 when full.
    bar.rectTransform().Stretch({inset, inset}, {-inset, -inset});
    return bar;
}

// Changes only the graphics that exist at the time of the call, so it belongs after the subtree is
// built. Buttons inside stop receiving taps as well.
void LobbyScreenParts::PassTouches(engine::GameObject& root) {
    for (auto* g : root.GetComponentsInChildren<engine::Graphic>(true)) g->raycastTarget = false;
}

}  // namespace gameplay
