// The stats screen's layout: the top bar, and the two stat bars at the bottom of the screen so
// that the lobby fighter stays in view above them.
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/hud/hud_art.hpp"
#include "game/hud/hud_names.hpp"
#include "game/hud/ui_motion.hpp"
#include "game/lobby/lobby_screen_parts.hpp"
#include "game/lobby/lobby_stats.hpp"
#include "game/lobby/stats_upgrade_tutorial.hpp"
#include "game/lobby/ui_info_bubble.hpp"
#include "game/lobby/ui_stat_upgrade_bar.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

using engine::Vector2;

namespace {

constexpr Vector2 kBarSize{920, 330};
constexpr float kDefenseBarY = 120;  // from the bottom edge
// The attack bar stands 60 above the defense bar: 120 + 330 + 60 = 510, so it covers 510 to 840
// from the bottom edge. The shade and the tutorial hand are placed from this value.
constexpr float kAttackBarY = kDefenseBarY + kBarSize.y + 60;
constexpr const char* kAttackIcon = "Lobby/Stats/attack";
constexpr const char* kDefenseIcon = "Lobby/Stats/defense";
constexpr const char* kAttackInfo =
    "ATTACK raises the damage and the knockback of your hits. Hitting the training dummy in the lobby adds training "
    "points.";
constexpr const char* kDefenseInfo =
    "DEFENSE makes you heavier, so hits push you less far. Dashing around the lobby adds training points.";

// The bars' texts read from the left.
engine::Text& Text(const char* name, engine::Transform& parent, const std::string& text, float size,
                   const engine::Color& color, Vector2 anchor, Vector2 pos, Vector2 pivot, Vector2 rect,
                   engine::TextAnchor align = engine::TextAnchor::MiddleLeft) {
    return LobbyScreenParts::PlacedLabel(name, parent, text, size, color, anchor, pos, pivot, rect, align);
}

// Builds one bar and hands its widgets to the UI_StatUpgradeBar component through its fields.
// Texts that depend on the stat stay empty here for the component to fill. Object names matter:
// "Panel" and "BtnUpgrade" form the path in LobbyStats::kUpgradeButton, and the bar's own name is
// part of kAttackBar or kDefenseBar.
UI_StatUpgradeBar& BuildBar(engine::Transform& parent, const char* name, UI_StatUpgradeBar::Stat stat,
                            const char* iconPath, const char* info, const engine::Color& accent, float y) {
    auto& bar = engine::GameObject::Create(name, &parent);
    auto& barRt = bar.AddComponent<engine::RectTransform>();
    barRt.SetSizeDelta(kBarSize);
    // Anchor and pivot are both at the bottom centre, so y is the distance from the screen's
    // bottom edge to the bar's lower edge.
    UIStyle::Place(barRt, {0.5f, 0}, {0, y}, {0.5f, 0});
    auto& c = bar.AddComponent<UI_StatUpgradeBar>();
    c.stat = stat;
    c.icon = HudArt::Icon(iconPath);
    c.info = info;

    // The first child is the panel the upgrade flash scales.
    auto& panel = UIStyle::PanelImage("Panel", bar.transform(), UIStyle::kPanel.WithAlpha(0.96f), kBarSize);
    // The panel takes touches so that a tap between the buttons stops at the bar. The decorations
    // on it are switched off as targets so they do not cover the buttons.
    panel.raycastTarget = true;
    auto& flash = UIStyle::Image("UpEffect", panel.transform(), UIStyle::kGreen, UIStyle::Glow(),
                                 {kBarSize.x * 0.6f, kBarSize.y * 0.6f});
    flash.raycastTarget = false;
    // Hidden until the component plays an upgrade through _upEffect.
    flash.gameObject().SetActive(false);
    c._upEffect = &flash;

    auto& iconBack =
        UIStyle::Image("IconBack", panel.transform(), accent.WithAlpha(0.35f), UIStyle::Disc(), {170, 170});
    // The disc covers 28 to 198 from the left, and the text column starts at 222. It is raised 30
    // above the middle to leave the lower edge to the training row.
    UIStyle::Place(iconBack.rectTransform(), {0, 0.5f}, {28, 30}, {0, 0.5f});
    iconBack.raycastTarget = false;
    auto& icon = UIStyle::Image("Icon", iconBack.transform(), engine::Color::white, c.icon, {124, 124});
    icon.raycastTarget = false;
    c.img_icon = &icon;

    c.txt_title = &Text("TxtTitle", panel.transform(), "", 46, UIStyle::kGold, {0, 1}, {222, -26}, {0, 1}, {380, 60});
    c.txt_title->SetAutoSize(true, 28, 46);
    // The row reads from left to right within fixed places: points 222 to 352, arrow 362 to 406,
    // next value 420 to 570. The upgrade button begins at 920 - 28 - 300 = 592, so widening a text
    // here soon runs into it.
    c.txt_point = &Text("TxtPoint", panel.transform(), "", UIStyle::kTitle * 0.8f, UIStyle::kText, {0, 0.5f}, {222, 12},
                        {0, 0.5f}, {130, 100});
    auto& arrow = UIStyle::Image("Arrow", panel.transform(), UIStyle::kTextMuted, UIStyle::Arrow(), {44, 44});
    UIStyle::Place(arrow.rectTransform(), {0, 0.5f}, {362, 12}, {0, 0.5f});
    arrow.raycastTarget = false;
    c.txt_next_point = &Text("TxtNextPoint", panel.transform(), "", UIStyle::kTitle * 0.8f, UIStyle::kGreen, {0, 0.5f},
                             {420, 12}, {0, 0.5f}, {150, 100});
    c.txt_next_lv = &Text("TxtNextLv", panel.transform(), "", UIStyle::kSmall * 0.8f, UIStyle::kTextMuted, {0, 0.5f},
                          {420, -44}, {0, 0.5f}, {150, 40});

    // Training progress toward the next free point.
    auto& trainLabel = Text("TxtTraining", panel.transform(), "TRAINING", 26, UIStyle::kTextMuted, {0, 0}, {28, 74},
                            {0, 0}, {200, 34});
    (void)trainLabel;
    auto& trainFill =
        LobbyScreenParts::FillBar("TrainingBar", panel.transform(), {520, 30}, UIStyle::kPanelDark, accent, 4);
    // FillBar returns the inner fill, so the whole bar is moved through the fill's parent; moving
    // the fill alone would pull it out of its frame. The bar takes 34 to 64 from the panel's
    // bottom, and its label starts 10 above that, at 74.
    UIStyle::Place(*trainFill.transform().parent()->gameObject().GetComponent<engine::RectTransform>(), {0, 0},
                   {28, 34}, {0, 0});
    c._trainingProcBar = &trainFill;

    // The button's own caption is empty because it carries two labels of its own, the word at the
    // top and the price at the bottom.
    auto& up = UIStyle::Button("BtnUpgrade", panel.transform(), "", UIStyle::kGreen, {300, 200});
    UIStyle::Place(*up.GetComponent<engine::RectTransform>(), {1, 0.5f}, {-28, -8}, {1, 0.5f});
    Text("TxtUpgrade", up.transform(), "UPGRADE", UIStyle::kSmall, UIStyle::kPanelDark, {0.5f, 1}, {0, -24}, {0.5f, 1},
         {280, 50}, engine::TextAnchor::MiddleCenter);
    c.txt_cost = &Text("TxtCost", up.transform(), "", UIStyle::kBody, UIStyle::kText, {0.5f, 0}, {0, 34}, {0.5f, 0},
                       {280, 80}, engine::TextAnchor::MiddleCenter);
    // A long price shrinks down to size 24 to fit the 280 wide label.
    c.txt_cost->SetAutoSize(true, 24, UIStyle::kBody);
    auto& adBadge = LobbyScreenParts::AdBadge(up.transform());
    // Anchored to the button's top edge with its pivot at the bottom, so the badge sits 6 above
    // the button and covers neither label. It stays hidden until the component shows it through
    // _lbUpByAd.
    UIStyle::Place(*adBadge.GetComponent<engine::RectTransform>(), {0.5f, 1}, {0, 6}, {0.5f, 0});
    adBadge.SetActive(false);
    c._lbUpByAd = &adBadge;
    // The click handlers hold a Ref and test it, so a click does nothing once the bar is gone. A
    // plain reference to c would have no such test.
    engine::Ref<UI_StatUpgradeBar> self = &c;
    up.onClick.Add([self] {
        if (self) self->OnPressUpgrade();
    });

    // A 48 dp target around a small "?" badge on the icon.
    auto& infoBtn = UIStyle::Button("BtnInfo", panel.transform(), "", engine::Color(1, 1, 1, 0), {144, 144});
    // The button itself is fully transparent. It covers 128 to 272 from the left, so its centre at
    // 200 puts the visible badge on the disc's lower right edge.
    UIStyle::Place(*infoBtn.GetComponent<engine::RectTransform>(), {0, 0.5f}, {128, -40}, {0, 0.5f});
    auto& badge = UIStyle::Image("Badge", infoBtn.transform(), UIStyle::kBlue, UIStyle::Disc(), {64, 64});
    badge.raycastTarget = false;
    Text("Text", badge.transform(), "?", 44, UIStyle::kText, {0.5f, 0.5f}, {0, 0}, {0.5f, 0.5f}, {64, 64},
         engine::TextAnchor::MiddleCenter);
    infoBtn.onClick.Add([self] {
        if (self) self->ShowInfo();
    });

    // The bubble opens above the bar, over whatever is there.
    auto& bubble = UIStyle::PanelImage("InfoBubble", bar.transform(), UIStyle::kPanelLight, {760, 190});
    UIStyle::Place(bubble.rectTransform(), {0, 1}, {20, 14}, {0, 0});
    bubble.raycastTarget = false;
    auto& bubbleText = UIStyle::Label("Text", bubble.transform(), "", UIStyle::kSmall * 0.9f, UIStyle::kText, false,
                                      engine::TextAnchor::MiddleLeft, {700, 170});
    bubbleText.SetWrap(true);
    bubbleText.raycastTarget = false;
    auto& info_ = bubble.gameObject().AddComponent<UI_InfoBubble>();
    info_._txtInfo = &bubbleText;
    c._infoBubble = &info_;
    return c;
}

// Builds the first-visit overlay and gives its component the attack bar and the back button, so
// both must exist before this runs. The overlay has to be a direct child of the root under the
// name kTutorial, because LobbyStats::OnEnable finds it that way.
void BuildTutorial(engine::GameObject& root, UI_StatUpgradeBar& attack, engine::GameObject& back) {
    auto& tut = engine::GameObject::Create(LobbyStats::kTutorial, &root.transform());
    tut.AddComponent<engine::RectTransform>().Stretch();
    auto& tutorial = tut.AddComponent<StatsUpgradeTutorial>();
    tutorial._attackStatBar = &attack;
    tutorial.btn_back = &back;
    auto& hint = UIStyle::PanelImage("Hint", tut.transform(), UIStyle::kPanelDark.WithAlpha(0.94f), {860, 150});
    UIStyle::Place(hint.rectTransform(), {0.5f, 1}, {0, -(LobbyScreenParts::kTopBarHeight + 40)}, {0.5f, 1});
    auto& text = UIStyle::Label("Text", hint.transform(), "Your first ATTACK upgrade is FREE!\nTap UPGRADE.",
                                UIStyle::kSmall, UIStyle::kGold, true, engine::TextAnchor::MiddleCenter, {820, 130});
    (void)text;
    auto& hand =
        UIStyle::Image("Hand", tut.transform(), engine::Color::white, HudArt::Icon(HudPaths::kHandIcon), {150, 150});
    // The pivot is at the top centre, so the hand hangs below its point and appears under the
    // button it shows. Its top is at 520, while the attack bar's UPGRADE button starts at 510 +
    // 165 - 8 - 100 = 567. Sideways it is 460 - 120 = 340 from the middle, inside the button's
    // span of 132 to 432.
    UIStyle::Place(hand.rectTransform(), {0.5f, 0}, {kBarSize.x * 0.5f - 120, kAttackBarY + 10}, {0.5f, 1});
    hand.gameObject().AddComponent<UIPulse>();
    // Comes after the hint and the hand are in place, as the overlay covers the whole screen and
    // must leave the tap to the UPGRADE button beneath it.
    LobbyScreenParts::PassTouches(tut);
    tut.SetActive(false);
}

}  // namespace

// Children are added from back to front: veil, shade, bars, top bar, tutorial. The tutorial comes
// last also because it needs the attack bar and the back button. A root that already has a
// RectTransform keeps it.
void LobbyStats::Build(engine::GameObject& root) {
    auto* rt = root.GetComponent<engine::RectTransform>();
    if (!rt) rt = &root.AddComponent<engine::RectTransform>();
    rt->Stretch();
    auto& screen = root.AddComponent<LobbyStats>();
    // A light veil: the fighter stays visible, the lobby behind takes no taps.
    UIStyle::Backdrop(root.transform(), UIStyle::kBackdrop.WithAlpha(0.2f));
    auto& shade = UIStyle::Image("Shade", root.transform(), UIStyle::kPanelDark.WithAlpha(0.9f),
                                 engine::Sprite::White(), {100, 100});
    shade.SetPreserveAspect(false);
    // The anchors span the whole bottom edge, so a width of 0 in the size below means full width,
    // while the height is absolute: 510 + 165 = 675. The aspect must not be preserved, or the
    // square sprite could not fill such a strip.
    shade.rectTransform().SetAnchors({0, 0}, {1, 0});
    shade.rectTransform().SetPivot({0.5f, 0});
    // Up to the attack bar's middle: the fighter's feet stay in view above it.
    shade.rectTransform().SetSizeDelta({0, kAttackBarY + kBarSize.y * 0.5f});
    shade.raycastTarget = false;

    // "Bars" is the first part of the paths kAttackBar and kDefenseBar, so the names here and
    // there have to change together.
    auto& bars = engine::GameObject::Create("Bars", &root.transform());
    bars.AddComponent<engine::RectTransform>().Stretch();
    auto& attack = BuildBar(bars.transform(), "AttackBar", UI_StatUpgradeBar::Stat::Attack, kAttackIcon, kAttackInfo,
                            UIStyle::kRed, kAttackBarY);
    BuildBar(bars.transform(), "DefenseBar", UI_StatUpgradeBar::Stat::Defense, kDefenseIcon, kDefenseInfo,
             UIStyle::kBlue, kDefenseBarY);

    LobbyScreenParts::TopBar top = LobbyScreenParts::BuildTopBar(root.transform(), "STATS", kBackButton);
    engine::Ref<LobbyStats> self = &screen;
    top.back->onClick.Add([self] {
        if (self) self->OnPressBack();
    });
    BuildTutorial(root, attack, top.back->gameObject());
}

}  // namespace gameplay
