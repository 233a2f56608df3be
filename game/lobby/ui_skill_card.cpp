/*
 * Shows a skill as a card with plate, icon, rarity frame, stars and badges, and can cover it and
 * reveal it with a glow. The setters store rarity and badge flags as well as showing them, because
 * HideCard switches the widgets off and Show brings them back from the stored values. A reveal
 * therefore runs setters first, then HideCard, then Show, which starts the Reveal routine or jumps
 * to the end on an inactive card.
 */
#include "game/lobby/ui_skill_card.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/hud/hud_art.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

namespace {
// Starts hidden, and a positive below moves the badge down from its corner. The text is sized to
// 0.62 of the pill's height.
engine::GameObject& Badge(engine::Transform& parent, const char* name, const char* text, const engine::Color& color,
                          engine::Vector2 anchor, engine::Vector2 size, float below) {
    auto& badge = UIStyle::PanelImage(name, parent, color, size);
    badge.SetSprite(UIStyle::Pill());
    badge.raycastTarget = false;
    UIStyle::Place(badge.rectTransform(), anchor, {0, -below}, anchor);
    auto& t = UIStyle::Label("Text", badge.transform(), text, size.y * 0.62f, UIStyle::kText, true,
                             engine::TextAnchor::MiddleCenter, size);
    t.raycastTarget = false;
    badge.gameObject().SetActive(false);
    return badge.gameObject();
}
}  // namespace

void UI_SkillCard::SetIcon(std::shared_ptr<engine::Sprite> icon) {
    if (_icon) _icon->SetSprite(std::move(icon));
}

void UI_SkillCard::SetSkillName(const std::string& name) {
    if (_txtName) _txtName->SetText(name);
}

// Clamps to 1..3, so 0 acts as 1 and 5 as 3, and rarity - 1 is a valid index into the colours and
// sprites. It also switches the stars on, so calling it after HideCard gives the stars away.
void UI_SkillCard::SetRarity(int rarity) {
    _rarity = std::clamp(rarity, 1, 3);
    if (_rarityFrame) {
        // Rarity 1 has no frame: its sprite entry is null, so the frame is hidden instead.
        const bool framed = _rarity > 1;
        _rarityFrame->gameObject().SetActive(framed);
        if (framed) _rarityFrame->SetSprite(_raritySprites[static_cast<std::size_t>(_rarity - 1)]);
    }
    if (_plate) _plate->SetColor(_rarityColors[static_cast<std::size_t>(_rarity - 1)]);
    for (int i = 0; i < 3; ++i)
        if (_stars[static_cast<std::size_t>(i)]) _stars[static_cast<std::size_t>(i)]->SetActive(i < _rarity);
}

void UI_SkillCard::SetIsNew(bool isNew) {
    _isNew = isNew;
    if (_lbNew) _lbNew->SetActive(isNew);
}

void UI_SkillCard::SetIsLvUp(bool isLvUp) {
    _isLvUp = isLvUp;
    if (_lbLvUp) _lbLvUp->SetActive(isLvUp);
}

// The first star works as the marker: SetRarity lights it for any rarity, since the minimum is 1,
// and HideCard puts it out.
bool UI_SkillCard::revealed() const { return _stars[0] && _stars[0]->activeSelf(); }

// Covers the card and leaves _rarity and _isNew as they are, so that Show can restore them. A
// running reveal is stopped first, or it would go on fading the cover.
void UI_SkillCard::HideCard() {
    if (_reveal.IsRunning()) StopRoutine(_reveal);
    if (_glowEffect) {
        _glowEffect->alpha = 1;
        _glowEffect->gameObject().SetActive(true);
        _glowEffect->transform().SetLocalScale(engine::Vector3(1));
        // Goes by the order in which Create adds them: child 0 lights up from rarity 2, child 1 at
        // rarity 3. The cover comes after both and is left on.
        auto& lights = _glowEffect->transform().children();
        if (lights.size() > 0) lights[0]->gameObject().SetActive(_rarity > 1);
        if (lights.size() > 1) lights[1]->gameObject().SetActive(_rarity > 2);
    }
    for (auto& star : _stars)
        if (star) star->SetActive(false);
    if (_lbNew) _lbNew->SetActive(false);
    if (_lbLvUp) _lbLvUp->SetActive(false);
}

// Stops an earlier reveal so that two routines do not drive the same scale and alpha.
void UI_SkillCard::Show() {
    if (_reveal.IsRunning()) StopRoutine(_reveal);
    if (!gameObject().activeInHierarchy()) {
        // Nothing to animate on a hidden card: go straight to the revealed state.
        transform().SetLocalScale(engine::Vector3(1));
        if (_glowEffect) _glowEffect->alpha = 0;
        SetIsNew(_isNew);
        SetRarity(_rarity);
        return;
    }
    _reveal = StartRoutine(Reveal());
}

// Eases by moving from the current value, not from a fixed start, with t as the factor; the steps
// grow as t does, and from t = 1 on the values land on their targets. The card's own scale starts
// from whatever the caller left it at.
engine::Routine UI_SkillCard::Reveal() {
    bool labelsOut = false;
    for (float t = 0; t < kRevealSeconds;) {
        t += engine::Time::deltaTime();
        transform().SetLocalScale(engine::Lerp(transform().localScale(), engine::Vector3(1), std::min(t, 1.0f)));
        if (_glowEffect) {
            auto& g = _glowEffect->transform();
            g.SetLocalScale(engine::Lerp(g.localScale(), engine::Vector3(1.5f), std::min(1.05f * t, 1.0f)));
            _glowEffect->alpha = engine::Lerp(_glowEffect->alpha, 0.0f, std::min(t, 1.0f));
        }
        // Brings the labels out once, early in the fade. From alpha 1 at 60 frames a second the
        // values run 0.983, 0.951, 0.903, 0.843, so it happens on the fourth frame.
        if (!labelsOut && (!_glowEffect || _glowEffect->alpha < 0.9f)) {
            labelsOut = true;
            if (_lbNew) _lbNew->SetActive(_isNew);
            SetRarity(_rarity);  // the stars
        }
        co_await engine::NextFrame();
    }
    // Catches a loop that ended before the alpha fell below 0.9, so the stars come on in any case
    // and revealed() turns true.
    if (!labelsOut) {
        if (_lbNew) _lbNew->SetActive(_isNew);
        SetRarity(_rarity);
    }
}

UI_SkillCard& UI_SkillCard::Create(engine::Transform& parent, engine::Vector2 size, bool withName) {
    auto& root = engine::GameObject::Create("SkillCard", &parent);
    root.AddComponent<engine::RectTransform>().SetSizeDelta(size);
    auto& card = root.AddComponent<UI_SkillCard>();
    card._rarityColors = {engine::Color(0.22f, 0.30f, 0.46f, 1), engine::Color(0.33f, 0.22f, 0.62f, 1),
                          engine::Color(0.62f, 0.40f, 0.10f, 1)};
    // The null entry stands for rarity 1, which SetRarity shows without a frame.
    card._raritySprites = {nullptr, HudArt::Icon(std::string(kFramePath) + "2"),
                           HudArt::Icon(std::string(kFramePath) + "3")};
    // With a name, 0.28 of the width is kept free below the square. A 200 by 240 card gives side =
    // min(200, 240 - 56) = 184 and iconY = 28, which puts the square's top at 28 + 92 = 120, level
    // with the card's top edge.
    const float side = std::min(size.x, withName ? size.y - size.x * 0.28f : size.y);
    const float iconY = withName ? (size.y - side) * 0.5f : 0;

    // The glow sits behind the face and outgrows the card as it fades.
    auto& glow = engine::GameObject::Create("Glow", &root.transform());
    glow.AddComponent<engine::RectTransform>().SetSizeDelta(size);
    card._glowEffect = &glow.AddComponent<engine::CanvasGroup>();
    const auto glowSprite = HudArt::Icon(kGlowPath);
    // Rare has to stay first and Epic second, since HideCard picks the lights by child index.
    for (auto [name, color] : {std::pair{"Rare", UIStyle::kPurple}, std::pair{"Epic", UIStyle::kGold}}) {
        auto& light = UIStyle::Image(name, glow.transform(), color, glowSprite, {size.x * 1.7f, size.x * 1.7f});
        light.raycastTarget = false;
        light.rectTransform().SetAnchoredPosition({0, iconY});
        light.gameObject().SetActive(false);
    }
    auto& cover = UIStyle::PanelImage("Cover", glow.transform(), engine::Color(1, 1, 1, 0.95f), size);
    cover.raycastTarget = false;
    // Off until HideCard switches it on, so a card that is never covered shows its face directly.
    glow.SetActive(false);

    auto& plate = UIStyle::PanelImage("Plate", root.transform(), card._rarityColors[0], size);
    plate.raycastTarget = false;
    card._plate = &plate;
    auto& icon = UIStyle::Image("Icon", root.transform(), engine::Color::white, nullptr, {side * 0.82f, side * 0.82f});
    icon.raycastTarget = false;
    icon.rectTransform().SetAnchoredPosition({0, iconY});
    card._icon = &icon;
    auto& frame = UIStyle::Image("Frame", root.transform(), engine::Color::white, card._raritySprites[1],
                                 {side * 0.98f, side * 0.98f});
    frame.raycastTarget = false;
    frame.rectTransform().SetAnchoredPosition({0, iconY});
    frame.gameObject().SetActive(false);
    card._rarityFrame = &frame;
    // Move the cover over the face: the glow's own lights stay behind.
    glow.transform().SetAsLastSibling();

    if (withName) {
        auto& name = UIStyle::Label("TxtName", root.transform(), "", size.x * 0.13f, UIStyle::kText, true,
                                    engine::TextAnchor::MiddleCenter, {size.x - 12, size.y - side});
        // Long names shrink to fit, down to size 12.
        name.SetAutoSize(true, 12, size.x * 0.13f);
        UIStyle::Place(name.rectTransform(), {0.5f, 0}, {0, 2}, {0.5f, 0});
        name.raycastTarget = false;
        card._txtName = &name;
    }

    // Stars and badges are made after the glow was moved to the end, so they draw over the cover
    // and it cannot hide them; HideCard has to switch them off itself.
    auto& stars = engine::GameObject::Create("Stars", &root.transform());
    auto& starsRt = stars.AddComponent<engine::RectTransform>();
    starsRt.SetSizeDelta({size.x, side * 0.2f});
    UIStyle::Place(starsRt, {0.5f, 1}, {0, side * 0.06f}, {0.5f, 0.5f});
    const float star = side * (withName ? 0.22f : 0.3f);
    const auto starSprite = HudArt::Icon(kStarPath);
    for (int i = 0; i < 3; ++i) {
        auto& s = UIStyle::Image("Star" + std::to_string(i + 1), stars.transform(), engine::Color::white, starSprite,
                                 {star, star});
        s.raycastTarget = false;
        // Centres the row on its middle star, at -0.95, 0 and 0.95 star widths, so neighbours
        // overlap slightly. Rarity 1 lights the left one.
        s.rectTransform().SetAnchoredPosition({(static_cast<float>(i) - 1) * star * 0.95f, 0});
        card._stars[static_cast<std::size_t>(i)] = &s.gameObject();
    }
    // The labels sit under the stars' row, over the icon's upper corners.
    const float below = star * 0.6f;
    card._lbNew =
        &Badge(root.transform(), "LbNew", "NEW", UIStyle::kRed, {0, 1}, {size.x * 0.42f, size.x * 0.17f}, below);
    card._lbLvUp =
        &Badge(root.transform(), "LbLvUp", "LV UP", UIStyle::kGreen, {1, 1}, {size.x * 0.5f, size.x * 0.17f}, below);
    // Brings plate, frame and stars in line with each other, so a new card is in the revealed
    // state before any other call.
    card.SetRarity(1);
    return card;
}

}  // namespace gameplay
