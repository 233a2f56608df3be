/*
 * Builds one seat's card from flat UI images and fills it through separate setters. Create makes a
 * root that carries the component and a Face child that holds what the player sees, then links the
 * parts into the card's references. The screen can then set colour, name, points, item and avatar
 * in whatever order it likes, since no setter reads what another one wrote. StartWaitTimes hides
 * the Face and starts Wait, which shows it again; the root, where the routine's component sits, is
 * left active.
 */
#include "game/battle/ui_wait_for_opponents_card.hpp"

#include <fmt/format.h>

#include "engine/core/game_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_builder.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/progress/asset_loader_helper.hpp"
#include "game/progress/equipment.hpp"
#include "game/progress/player_info.hpp"

namespace gameplay::utils {

namespace {
engine::Color ToUi(const Color& c) { return {c.x, c.y, c.z, c.w}; }
// The weights add up to 1, so black gives 0 and white gives 1. Legible relies on that when it
// divides by the distance to white.
float Luminance(const engine::Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
}  // namespace

engine::Color UI_WaitForOpponents_Card::Legible(const engine::Color& c) {
    const float l = Luminance(c);
    // Past this return the luminance is below 0.4, so the divisor 1 - l stays above 0.6. Navy (0,
    // 0, 0.5) has l = 0.036 and k = 0.378, which gives about (0.38, 0.38, 0.69) with a luminance
    // of 0.4; black becomes a 0.4 grey.
    if (l >= kMinFigureLuminance) return c;
    // Mixing toward white raises the luminance linearly: just enough of it reaches the floor and
    // keeps as much of the hue as can be kept.
    const float k = (kMinFigureLuminance - l) / (1 - l);
    engine::Color lifted = engine::Lerp(c, engine::Color::white, k);
    // The lift is meant for r, g and b, so the fighter's own alpha is put back after the mix.
    lifted.a = c.a;
    return lifted;
}

void UI_WaitForOpponents_Card::SetColor(const Color& color) {
    const engine::Color shown = Legible(ToUi(color));
    for (auto& part : _rend)
        if (part) part->SetColor(shown);
}

// Reads the first part that still exists, which is enough because SetColor gives the parts one
// colour. After a lift this is the lightened colour, not the one passed in; with no part left it
// is all zeros.
Color UI_WaitForOpponents_Card::figureColor() const {
    for (auto& part : _rend)
        if (part) {
            const engine::Color& c = part->color();
            return Color(c.r, c.g, c.b, c.a);
        }
    return Color(0, 0, 0, 0);
}

void UI_WaitForOpponents_Card::SetName(const std::string& name) {
    if (_txtName) _txtName->SetText(name);
    // The plate compares names, so an opponent who shares the player's name reads as the player.
    if (_nameMark) _nameMark->SetColor(name == PlayerInfo::playerName() ? _colorYou : _colorOpp);
}

void UI_WaitForOpponents_Card::SetPRank(int rank) {
    if (_txtPRank) _txtPRank->SetText(fmt::format("{}", rank));
}

void UI_WaitForOpponents_Card::SetEqm(int eqmID) {
    if (!_eqmHead) return;
    auto eqm = Equipment::GetEquipment(eqmID);
    if (!eqm) return;
    // The item's picture in place of its model: the card is flat.
    auto& image = engine::ui::CreateImage("eqm" + std::to_string(eqm->id), *_eqmHead);
    image.rectTransform().SetSizeDelta({150, 90});
    // An item with no icon path, or whose picture does not load, shows as a plain yellow block.
    if (auto sprite = eqm->icon.empty() ? nullptr : engine::Sprite::Load(eqm->icon))
        image.SetSprite(sprite);
    else
        image.SetColor({0.95f, 0.80f, 0.25f});
    // Set last, so an id that matches no item leaves shownEqm as it was.
    _eqmID = eqm->id;
}

void UI_WaitForOpponents_Card::SetAvatar(int id) {
    // The callback keeps its own copy of the reference instead of `this`, so it reads no card
    // member if the image arrives after the card is gone.
    engine::Ref<engine::UIImage> target = _avatar;
    AssetLoaderHelper::LoadAvatarImage(id, [target](std::shared_ptr<const engine::Image> image) {
        if (target && image) target->SetSprite(engine::Sprite::FromImage(*image));
    });
}

void UI_WaitForOpponents_Card::StartWaitTimes(float sec) {
    // A wait still running is stopped first; otherwise an old 1 s wait would reveal the card
    // halfway through a new 2 s one.
    if (_waiting.IsRunning()) StopRoutine(_waiting);
    if (_card) _card->SetActive(false);
    _waiting = StartRoutine(Wait(sec));
}

engine::Routine UI_WaitForOpponents_Card::Wait(float sec) {
    // The engine:: prefix is needed: inside this class a bare Wait names this routine itself.
    co_await engine::Wait(sec);
    if (_card) _card->SetActive(true);
}

UI_WaitForOpponents_Card& UI_WaitForOpponents_Card::Create(engine::Transform& parent, int seat) {
    using engine::ui::CreateImage;
    using engine::ui::CreateRect;
    using engine::ui::CreateText;
    auto& root = CreateRect("Card" + std::to_string(seat), parent, {440, 620});
    auto& card = root.gameObject().AddComponent<UI_WaitForOpponents_Card>();

    auto& face = CreateImage("Face", root.transform(), {0.14f, 0.15f, 0.22f});
    face.rectTransform().SetSizeDelta({440, 620});
    card._card = &face.gameObject();
    auto& t = face.transform();

    // A stick figure of flat blocks: head, body, arms and legs.
    struct Part {
        const char* name;
        engine::Vector2 size, at;
        float degrees;
    } parts[] = {{"Head", {80, 80}, {0, 170}, 0},    {"Body", {26, 150}, {0, 60}, 0},
                 {"ArmL", {20, 110}, {-45, 80}, 35}, {"ArmR", {20, 110}, {45, 80}, -35},
                 {"LegL", {22, 130}, {-30, -70}, 20}, {"LegR", {22, 130}, {30, -70}, -20}};
    for (auto& p : parts) {
        auto& img = CreateImage(p.name, t, engine::Color::white);
        img.rectTransform().SetSizeDelta(p.size);
        img.rectTransform().SetAnchoredPosition(p.at);
        if (p.degrees != 0) img.transform().SetLocalEulerAngles({0, 0, p.degrees});
        // The six blocks of the figure alone go into _rend, so SetColor leaves the face, name
        // plate and avatar untouched.
        card._rend.emplace_back(&img);
    }
    auto& head = CreateRect("EqmHead", t, {150, 90});
    head.SetAnchoredPosition({0, 230});
    card._eqmHead = &head.transform();

    auto& avatar = CreateImage("Avatar", t, engine::Color::white);
    avatar.rectTransform().SetSizeDelta({110, 110});
    avatar.rectTransform().SetAnchoredPosition({-150, 240});
    card._avatar = &avatar;

    // The plate starts in the opponent's tint, and SetName decides the final one.
    auto& plate = CreateImage("NameMark", t, card._colorOpp);
    plate.rectTransform().SetSizeDelta({400, 80});
    plate.rectTransform().SetAnchoredPosition({0, -190});
    card._nameMark = &plate;
    auto& name = CreateText("Name", plate.transform(), "", 44);
    name.rectTransform().SetSizeDelta({390, 76});
    name.SetAlignment(engine::TextAnchor::MiddleCenter);
    card._txtName = &name;

    auto& rank = CreateText("Rank", t, "", 40);
    rank.rectTransform().SetSizeDelta({400, 60});
    rank.rectTransform().SetAnchoredPosition({0, -265});
    rank.SetAlignment(engine::TextAnchor::MiddleCenter);
    rank.SetColor({1, 0.85f, 0.3f});
    card._txtPRank = &rank;
    return card;
}

}  // namespace gameplay::utils
