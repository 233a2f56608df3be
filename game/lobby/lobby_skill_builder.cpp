// The skill screen's layout, top to bottom: the top bar; the two slots beside the selected
// skill's description; the scrolling grid of the collection; the draw level and the three draw
// buttons within the thumb's reach.
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/hud/hud_art.hpp"
#include "game/hud/hud_names.hpp"
#include "game/lobby/lobby_screen_parts.hpp"
#include "game/lobby/lobby_skill.hpp"
#include "game/lobby/skill_gacha_tutorial.hpp"
#include "game/lobby/ui_skill_icon.hpp"
#include "game/lobby/ui_skill_up_summary_screen.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

using engine::Vector2;

namespace {

// Measured from the screen's top edge: the slot band starts 20 below the top bar and ends 300
// further down, where the grid begins.
constexpr float kSlotsTop = LobbyScreenParts::kTopBarHeight + 20;
constexpr float kSlotsHeight = 300;
constexpr float kDrawHeight = 520;
// Equals the size UpdateSkillInfos gives each new box; change both together.
constexpr Vector2 kBoxSize{220, 320};
constexpr Vector2 kBoxSpacing{20, 40};
constexpr Vector2 kSpinButton{290, 190};

// Makes a strip as wide as its parent, hung `top` units below the parent's upper edge. The anchors
// span the full width, so a size delta of 0 in x means no margin, and the width of 100 given to
// the image is overwritten.
engine::RectTransform& Band(const char* name, engine::Transform& parent, float top, float height,
                            const engine::Color& color) {
    auto& img = UIStyle::Image(name, parent, color, engine::Sprite::White(), {100, height});
    img.SetPreserveAspect(false);
    auto& rt = img.rectTransform();
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetSizeDelta({0, height});
    rt.SetAnchoredPosition({0, -top});
    img.raycastTarget = false;
    return rt;
}

// The frame is the button and also carries the UI_SkillIcon. Its picture has no sprite yet;
// LobbySkill supplies one through SetIcon when it fills the grid or a skill is equipped.
UI_SkillIcon& Slot(engine::Transform& parent, LobbySkill& screen, int slot, float x) {
    auto& base = UIStyle::PanelImage("Slot" + std::to_string(slot), parent, engine::Color::white, {190, 190});
    // Raised by 22 to make room for the label: in the 300 high band the frame runs from 77 to 267
    // above the bottom, and the label hangs below it from 69 down to 25.
    UIStyle::Place(base.rectTransform(), {0, 0.5f}, {x, 22}, {0, 0.5f});
    auto& button = base.gameObject().AddComponent<engine::Button>();
    button.SetTargetGraphic(&base);
    auto& icon = base.gameObject().AddComponent<UI_SkillIcon>();
    auto& pic = UIStyle::Image("Icon", base.transform(), engine::Color::white, nullptr, {160, 160});
    pic.raycastTarget = false;
    icon._icon = &pic;
    LobbyScreenParts::PlacedLabel("TxtSlot", base.transform(), "SLOT " + std::to_string(slot), UIStyle::kSmall * 0.8f,
                                  UIStyle::kText, {0.5f, 0}, {0, -8}, {0.5f, 1}, {190, 44});
    // The handler holds a Ref and tests it, so a press after the LobbySkill component is gone does
    // nothing.
    engine::Ref<LobbySkill> self = &screen;
    button.onClick.Add([self, slot] {
        if (self) self->SelectSkillSlot(slot);
    });
    return icon;
}

void BuildSlots(engine::Transform& root, LobbySkill& screen) {
    auto& band = Band("Slots", root, kSlotsTop, kSlotsHeight, UIStyle::kPanel.WithAlpha(0.9f));
    auto& slots = band.transform();
    // The index is the slot number less one, as SelectSkillSlot and OnBoxEquipped expect. Slot 1
    // ends at 30 + 190 = 220 and slot 2 starts at 240, a gap of 20.
    screen._slots[0] = &Slot(slots, screen, 1, 30);
    screen._slots[1] = &Slot(slots, screen, 2, 240);
    auto& desc = UIStyle::Label("TxtDesc", slots, "", UIStyle::kBody, UIStyle::kText, true,
                                engine::TextAnchor::UpperLeft, {100, 100});
    desc.SetWrap(true);
    // Long descriptions shrink to fit the area, but not below size 22.
    desc.SetAutoSize(true, 22, UIStyle::kBody);
    desc.rectTransform().SetAnchors({0, 0}, {1, 1});
    // Slot 2 ends at 240 + 190 = 430, so the inset of 460 leaves 30 before the text.
    desc.rectTransform().SetOffsetMin({460, 24});
    desc.rectTransform().SetOffsetMax({-24, -24});
    desc.raycastTarget = false;
    screen._skillDescText = &desc;
}

void BuildGrid(engine::Transform& root, LobbySkill& screen) {
    auto& grid = engine::GameObject::Create("Grid", &root);
    auto& gridRt = grid.AddComponent<engine::RectTransform>();
    gridRt.SetAnchors({0, 0}, {1, 1});
    // The grid takes what the fixed bands leave: the draw panel's height stays free below, the top
    // bar and slots above. On a taller screen only this window grows.
    gridRt.SetOffsetMin({0, kDrawHeight});
    gridRt.SetOffsetMax({0, -(kSlotsTop + kSlotsHeight)});
    auto& scroll = grid.AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = engine::ScrollRect::MovementType::Elastic;
    screen._scroll = &scroll;

    auto& viewport =
        UIStyle::Image("Viewport", grid.transform(), engine::Color(1, 1, 1, 0), engine::Sprite::White(), {100, 100});
    viewport.SetPreserveAspect(false);
    viewport.rectTransform().Stretch();
    viewport.raycastTarget = true;  // drags start anywhere in the window
    // Clips boxes scrolled past the window, which would otherwise spill into the bands above and
    // below.
    viewport.gameObject().AddComponent<engine::RectMask2D>();
    scroll.SetViewport(&viewport.rectTransform());

    auto& content = engine::GameObject::Create("Content", &viewport.transform());
    auto& contentRt = content.AddComponent<engine::RectTransform>();
    // Pinned at its top centre, so added rows extend the content downwards and the first row keeps
    // its place.
    contentRt.SetAnchors({0.5f, 1}, {0.5f, 1});
    contentRt.SetPivot({0.5f, 1});
    // Four columns and three gaps: 220 * 4 + 20 * 3 = 940. The height of 100 is a start value that
    // the ContentSizeFitter replaces.
    contentRt.SetSizeDelta({kBoxSize.x * 4 + kBoxSpacing.x * 3, 100});
    auto& layout = content.AddComponent<engine::GridLayoutGroup>();
    layout.cellSize = kBoxSize;
    layout.spacing = kBoxSpacing;
    layout.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = 4;
    layout.padding.top = 34;
    layout.padding.bottom = 30;
    layout.childAlignment = engine::TextAnchor::UpperCenter;
    auto& fitter = content.AddComponent<engine::ContentSizeFitter>();
    // Height follows the rows: 24 skills make 6 of them, so 34 + 6 * 320 + 5 * 40 + 30 = 2184.
    fitter.verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll.SetContent(&contentRt);
    // Still empty here; UpdateSkillInfos adds the boxes under it.
    screen._skillGrid = &content.transform();
}

// Shared shape of the three draw buttons. The button's own text stays empty, because the caller
// adds the count, price or ad mark as children below the common heading.
engine::Button& SpinButton(engine::Transform& parent, const char* name, const engine::Color& color, float x) {
    auto& b = UIStyle::Button(name, parent, "", color, kSpinButton);
    // Clear of the banner ad along the bottom edge.
    UIStyle::Place(*b.GetComponent<engine::RectTransform>(), {0.5f, 0}, {x, 110}, {0.5f, 0});
    LobbyScreenParts::PlacedLabel("TxtDraw", b.transform(), "DRAW x10", UIStyle::kSmall, UIStyle::kPanelDark, {0.5f, 1},
                                  {0, -26}, {0.5f, 1}, {kSpinButton.x - 20, 50});
    return b;
}

// Heights count up from the panel's bottom edge: the buttons fill 110 to 300, the hint is centred
// at 345 and the level row at 420, all inside the panel's 520.
void BuildDraw(engine::Transform& root, LobbySkill& screen) {
    auto& panel =
        UIStyle::Image("Draw", root, UIStyle::kPanelDark.WithAlpha(0.97f), engine::Sprite::White(), {100, kDrawHeight});
    panel.SetPreserveAspect(false);
    auto& rt = panel.rectTransform();
    rt.SetAnchors({0, 0}, {1, 0});
    rt.SetPivot({0.5f, 0});
    rt.SetSizeDelta({0, kDrawHeight});
    auto& draw = panel.transform();

    // The draw level: more ten-draws, rarer skills.
    auto& lv =
        LobbyScreenParts::PlacedLabel("LbDrawLv", draw, "DRAW LV", UIStyle::kSmall, UIStyle::kTextMuted, {0.5f, 0},
                                      {-330, 420}, {0.5f, 0.5f}, {200, 50}, engine::TextAnchor::MiddleRight);
    (void)lv;
    // The level row is laid edge to edge around the centre: label from -430 to -230, number to
    // -150, bar to 410. Widening one part means moving its neighbours.
    screen._gachaLvText = &LobbyScreenParts::PlacedLabel("TxtDrawLv", draw, "1", UIStyle::kHeading, UIStyle::kGold,
                                                         {0.5f, 0}, {-190, 420}, {0.5f, 0.5f}, {80, 80});
    auto& fill = LobbyScreenParts::FillBar("DrawLvBar", draw, {560, 46}, UIStyle::kOutline, UIStyle::kPurple, 5);
    // FillBar hands back the inner fill, so the frame to position is its parent; moving the fill
    // alone would shift it inside the frame.
    auto& barBack = *fill.transform().parent();
    UIStyle::Place(*barBack.gameObject().GetComponent<engine::RectTransform>(), {0.5f, 0}, {130, 420}, {0.5f, 0.5f});
    screen._gachaLvBar = &fill;
    screen._gachaLvProgressText =
        &LobbyScreenParts::PlacedLabel("TxtDrawLvProgress", barBack, "0/5", UIStyle::kSmall * 0.8f, UIStyle::kText,
                                       {0.5f, 0.5f}, {0, 0}, {0.5f, 0.5f}, {540, 46});
    LobbyScreenParts::PlacedLabel("TxtDrawHint", draw, "Higher draw levels find rarer skills", UIStyle::kSmall * 0.75f,
                                  UIStyle::kTextMuted, {0.5f, 0}, {0, 345}, {0.5f, 0.5f}, {900, 40});

    engine::Ref<LobbySkill> self = &screen;
    // Button centres lie 310 apart and each is 290 wide, which leaves gaps of 20; the row spans
    // -455 to 455.
    auto& free = SpinButton(draw, "BtnSpinFree", UIStyle::kBlue, -310);
    screen._txtFreespinRemain =
        &LobbyScreenParts::PlacedLabel("TxtFreeRemain", free.transform(), "FREE x1", UIStyle::kBody, UIStyle::kText,
                                       {0.5f, 0}, {0, 30}, {0.5f, 0}, {kSpinButton.x - 20, 70});
    free.onClick.Add([self] {
        if (self) self->OnSpinFree();
    });
    screen._btnSpinFree = &free;

    auto& coins = SpinButton(draw, "BtnSpin", UIStyle::kGreen, 0);
    auto& cost = LobbyScreenParts::PlacedLabel("TxtCost", coins.transform(), "", UIStyle::kBody, UIStyle::kText,
                                               {0.5f, 0}, {0, 30}, {0.5f, 0}, {kSpinButton.x - 20, 70});
    // ReadPrice lets through prices up to 1000000, so the text may shrink to stay within the
    // button.
    cost.SetAutoSize(true, 24, UIStyle::kBody);
    screen._txtSpinCost = &cost;
    coins.onClick.Add([self] {
        if (self) self->OnSpin(false);
    });

    auto& ad = SpinButton(draw, "BtnSpinAd", UIStyle::kPurple, 310);
    auto& adIcon =
        UIStyle::Image("Ad", ad.transform(), engine::Color::white, HudArt::Icon(HudPaths::kAdIcon), {72, 72});
    // The 72 wide picture spans -86 to -14 and the label beside it -10 to 90, so the two do not
    // overlap.
    UIStyle::Place(adIcon.rectTransform(), {0.5f, 0}, {-50, 30}, {0.5f, 0});
    adIcon.raycastTarget = false;
    LobbyScreenParts::PlacedLabel("TxtAd", ad.transform(), "AD", UIStyle::kBody, UIStyle::kText, {0.5f, 0}, {40, 30},
                                  {0.5f, 0}, {100, 70});
    ad.onClick.Add([self] {
        if (self) self->OnSpinAd();
    });
    screen._btnSpinAd = &ad;
}

// Hung directly under the root by the name kTutorial, which LobbySkill::Start uses to find it and
// switch it on while the tutorial is not passed.
void BuildTutorial(engine::Transform& root, LobbySkill& screen) {
    auto& tut = engine::GameObject::Create(LobbySkill::kTutorial, &root);
    tut.AddComponent<engine::RectTransform>().Stretch();
    auto& tutorial = tut.AddComponent<SkillGachaTutorial>();
    tutorial._lobbySkill = &screen;
    UIStyle::Backdrop(tut.transform());
    auto& panel = UIStyle::PanelImage("Panel", tut.transform(), UIStyle::kPanel, {860, 740});
    panel.rectTransform().SetAnchoredPosition({0, -80});
    auto& icon =
        UIStyle::Image("Icon", panel.transform(), engine::Color::white, HudArt::Icon("UI Icons/skill"), {170, 170});
    UIStyle::Place(icon.rectTransform(), {0.5f, 1}, {0, -120});
    icon.raycastTarget = false;
    LobbyScreenParts::PlacedLabel("Title", panel.transform(), "SKILL DRAW", UIStyle::kHeading, UIStyle::kGold,
                                  {0.5f, 1}, {0, -250}, {0.5f, 0.5f}, {800, 80});
    auto& body = LobbyScreenParts::PlacedLabel(
        "Text", panel.transform(), "Draw ten skills at once. Copies level your skills up.\nYour first draw is FREE!",
        UIStyle::kSmall, UIStyle::kText, {0.5f, 1}, {0, -360}, {0.5f, 0.5f}, {780, 130});
    body.SetWrap(true);
    auto& button =
        UIStyle::Button(SkillGachaTutorial::kDrawButton, panel.transform(), "FREE DRAW", UIStyle::kGreen, {460, 150});
    UIStyle::Place(*button.GetComponent<engine::RectTransform>(), {0.5f, 0}, {0, 60}, {0.5f, 0});
    engine::Ref<SkillGachaTutorial> self = &tutorial;
    button.onClick.Add([self] {
        if (self) self->OnPressDraw();
    });
    tut.SetActive(false);
}

}  // namespace

// The LobbySkill component is added before the parts, since each builder stores its widgets in it.
// Children added later lie over earlier ones, so the summary and the tutorial follow the ordinary
// bands.
void LobbySkill::Build(engine::GameObject& root) {
    auto* rt = root.GetComponent<engine::RectTransform>();
    if (!rt) rt = &root.AddComponent<engine::RectTransform>();
    rt->Stretch();
    auto& screen = root.AddComponent<LobbySkill>();
    UIStyle::Backdrop(root.transform(), UIStyle::kPanelDark.WithAlpha(0.97f));
    BuildGrid(root.transform(), screen);
    BuildSlots(root.transform(), screen);
    BuildDraw(root.transform(), screen);
    LobbyScreenParts::TopBar top = LobbyScreenParts::BuildTopBar(root.transform(), "SKILLS", kBackButton);
    engine::Ref<LobbySkill> self = &screen;
    top.back->onClick.Add([self] {
        if (self) self->OnPressBack();
    });
    screen._skillUpSummary = &UI_SkillUpSummaryScreen::Create(root.transform());
    BuildTutorial(root.transform(), screen);
    // Result screens are created under the root at draw time, after the children built here, and
    // so lie over them.
    screen._resultParent = &root.transform();
}

}  // namespace gameplay
