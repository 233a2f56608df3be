// The ranking screen: result title, league badge, what was won, the masked table with the
// player's bar over it, and the two buttons.
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic_raycaster.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/hud/hud_art.hpp"
#include "game/hud/hud_names.hpp"
#include "game/hud/hud_prefabs.hpp"
#include "game/hud/league_panel_animation.hpp"
#include "game/hud/ui_motion.hpp"
#include "game/hud/ui_ranking_list_bar.hpp"
#include "game/hud/ui_ranking_screen.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

using engine::Vector2;
using utils::UI_RankingListBar;
using utils::UI_RankingScreen;

namespace {
// Row height is shared by the bar, the list, the viewport and the screen's _barHeight, so the
// table's arithmetic stays consistent when it changes.
constexpr float kRowHeight = 115;
constexpr float kRowWidth = 900;  // fits the narrowest canvas (978 units on a 1080 x 2340 phone)
constexpr int kVisibleRows = 7;
}  // namespace

void HudPrefabs::BuildRankingListBar(engine::GameObject& root) {
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.SetSizeDelta({kRowWidth, kRowHeight});
    // Lets the opacity of the whole row be changed in one place rather than on its images and
    // texts separately.
    root.AddComponent<engine::CanvasGroup>();
    // The visible bar is 892 by 103 inside a 900 by 115 row. The 12 units left over in height are
    // the gap between rows, since the list's own spacing is zero.
    auto& bar = UIStyle::PanelImage("Bar", root.transform(), engine::Color::white, {kRowWidth - 8, kRowHeight - 12});
    bar.raycastTarget = false;
    // At 916 by 123 the glow shows 12 units beyond the bar at the sides and 10 above and below,
    // and it still fits the viewport's width of 920.
    auto& glow = UIStyle::PanelImage("BarEffect", root.transform(), UIStyle::kGold.WithAlpha(0.6f), {kRowWidth + 16, kRowHeight + 8});
    glow.raycastTarget = false;
    glow.gameObject().AddComponent<UIPulse>().amplitude = 0.03f;
    glow.gameObject().SetActive(false);
    // The glow was created after the bar and would cover it; index 0 puts it behind.
    glow.transform().SetSiblingIndex(0);

    auto& rank = UIStyle::Label("RankNumber", bar.transform(), "", UIStyle::kHeading * 0.85f, UIStyle::kText, true,
                                engine::TextAnchor::MiddleCenter, {150, kRowHeight});
    // Left-hand items use a left pivot, so their x is where they begin: rank 10 to 160, portrait
    // 165 to 253, name from 275.
    UIStyle::Place(rank.rectTransform(), {0, 0.5f}, {10, 0}, {0, 0.5f});
    auto& avatarFrame = UIStyle::Image("AvatarFrame", bar.transform(), UIStyle::kOutline, UIStyle::Disc(), {88, 88});
    UIStyle::Place(avatarFrame.rectTransform(), {0, 0.5f}, {165, 0}, {0, 0.5f});
    avatarFrame.raycastTarget = false;
    auto& avatar = UIStyle::Image("Avatar", avatarFrame.transform(), engine::Color::white, UIStyle::Disc(), {80, 80});
    avatar.raycastTarget = false;
    auto& name = UIStyle::Label("Name", bar.transform(), "", UIStyle::kBody, UIStyle::kText, true,
                                engine::TextAnchor::MiddleLeft, {440, kRowHeight});
    UIStyle::Place(name.rectTransform(), {0, 0.5f}, {275, 0}, {0, 0.5f});
    auto& points = UIStyle::Label("RankPoints", bar.transform(), "", UIStyle::kBody, UIStyle::kText, true,
                                  engine::TextAnchor::MiddleRight, {180, kRowHeight});
    // Measured from the right edge, the number ends at 90 and the icon takes 80 to 24, so digits
    // grow leftwards and keep a 10-unit gap to the icon.
    UIStyle::Place(points.rectTransform(), {1, 0.5f}, {-90, 0}, {1, 0.5f});
    auto& rp = UIStyle::Image("RankPointIcon", bar.transform(), engine::Color::white, HudArt::RankPoint(), {56, 56});
    UIStyle::Place(rp.rectTransform(), {1, 0.5f}, {-24, 0}, {1, 0.5f});
    rp.raycastTarget = false;

    auto& row = root.AddComponent<UI_RankingListBar>();
    row._txtRankNumber = &rank;
    row._txtName = &name;
    row._txtRankPoints = &points;
    row._avatarImage = &avatar;
    row._bar = &bar;
    row._barEffect = &glow.gameObject();
}

// Builds an empty column; rows are added as children by whoever fills the table.
void HudPrefabs::BuildRankingList(engine::GameObject& root) {
    auto& rt = root.AddComponent<engine::RectTransform>();
    // Hung from the viewport's top edge; a positive y lifts the whole column.
    rt.SetAnchors({0.5f, 1}, {0.5f, 1});
    rt.SetPivot({0.5f, 1});
    // Room for 20 rows, 2300 units, of which the viewport shows 805 at a time.
    rt.SetSizeDelta({kRowWidth, kRowHeight * 20});
    auto& column = root.AddComponent<engine::VerticalLayoutGroup>();
    column.childAlignment = engine::TextAnchor::UpperCenter;
    // Zero spacing keeps the distance between rows at exactly kRowHeight, the value the screen
    // receives as _barHeight. A gap here would make scrolling by row drift.
    column.spacing = 0;
}

void HudPrefabs::BuildRankingScreen(engine::GameObject& root) {
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.Stretch();
    auto& canvas = root.AddComponent<engine::Canvas>();
    // With its own sorting order the screen no longer follows its parent canvas's place in the
    // stack. A nested canvas also needs its own raycaster, or its buttons would get no touches.
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(12);
    root.AddComponent<engine::GraphicRaycaster>();
    UIStyle::Backdrop(root.transform(), UIStyle::kPanelDark);

    // Win or lose title.
    auto& titles = engine::GameObject::Create("ImgTitle", &root.transform());
    auto& titlesRt = titles.AddComponent<engine::RectTransform>();
    UIStyle::Place(titlesRt, {0.5f, 1}, {0, -170});
    titlesRt.SetSizeDelta({1000, 180});
    // Win and Lose share one box and both are left active. The screen is given just their parent,
    // so it has to reach them through it; keep their names and order when editing.
    auto& winTitle = UIStyle::Label("Win", titles.transform(), "VICTORY!", 130, UIStyle::kGold, true,
                                    engine::TextAnchor::MiddleCenter, {1000, 180});
    winTitle.gameObject().AddComponent<UIPopIn>();
    auto& loseTitle = UIStyle::Label("Lose", titles.transform(), "DEFEAT", 130, UIStyle::kRed, true,
                                     engine::TextAnchor::MiddleCenter, {1000, 180});
    loseTitle.gameObject().AddComponent<UIPopIn>();

    // League badge: icon (with its white copy for the flash) and name.
    auto& league = engine::GameObject::Create("LeaguePanel", &root.transform());
    auto& leagueRt = league.AddComponent<engine::RectTransform>();
    UIStyle::Place(leagueRt, {0.5f, 1}, {0, -420});
    leagueRt.SetSizeDelta({600, 300});
    // League 1 is a starting picture, while the name starts empty; the screen holds references to
    // both images and to the name.
    auto& icon = UIStyle::Image("LeagueIcon", league.transform(), engine::Color::white, HudArt::LeagueIcon(1), {220, 220});
    icon.rectTransform().SetAnchoredPosition({0, 30});
    icon.raycastTarget = false;
    // A child of the icon with the same size, so it follows the icon's movement and scale exactly.
    // Its alpha of 0 keeps it invisible until a flash raises it.
    auto& white = UIStyle::Image("LeagueIconWhite", icon.transform(), engine::Color(1, 1, 1, 0), HudArt::LeagueIconWhite(1), {220, 220});
    white.raycastTarget = false;
    auto& leagueName = UIStyle::Label("LeagueName", league.transform(), "", UIStyle::kHeading, UIStyle::kText, true,
                                      engine::TextAnchor::MiddleCenter, {700, 90});
    leagueName.rectTransform().SetAnchoredPosition({0, -130});
    // The white copy is shared: the animation gets it as its flash, and the screen gets it too,
    // alongside the coloured icon.
    league.AddComponent<LeaguePanelAnimation>().flash = &white;

    // What the battle brought: coins and rank points.
    auto& gains = UIStyle::PanelImage("Gains", root.transform(), UIStyle::kPanel, {860, 130});
    UIStyle::Place(gains.rectTransform(), {0.5f, 1}, {0, -700});
    auto& coinIcon = UIStyle::Image("CoinIcon", gains.transform(), engine::Color::white, HudArt::Coin(), {80, 80});
    coinIcon.rectTransform().SetAnchoredPosition({-330, 0});
    auto& coins = UIStyle::Label("TxtGetCoins", gains.transform(), "", UIStyle::kHeading, UIStyle::kGold, true,
                                 engine::TextAnchor::MiddleLeft, {300, 110});
    // A left pivot makes the amount grow to the right from -270, 20 units past the coin's edge at
    // -290. The points use the same gap: icon edge 130, text from 150.
    UIStyle::Place(coins.rectTransform(), {0.5f, 0.5f}, {-270, 0}, {0, 0.5f});
    auto& rpIcon = UIStyle::Image("RankPointIcon", gains.transform(), engine::Color::white, HudArt::RankPoint(), {80, 80});
    rpIcon.rectTransform().SetAnchoredPosition({90, 0});
    auto& points = UIStyle::Label("TxtGetPoints", gains.transform(), "", UIStyle::kHeading, UIStyle::kGreen, true,
                                  engine::TextAnchor::MiddleLeft, {300, 110});
    UIStyle::Place(points.rectTransform(), {0.5f, 0.5f}, {150, 0}, {0, 0.5f});

    // The table: a masked window of seven rows; the player's bar sits on the second row.
    auto& frame = UIStyle::PanelImage("ListFrame", root.transform(), UIStyle::kPanel, {kRowWidth + 40, kRowHeight * kVisibleRows + 40});
    // Hung by its top edge at -800. The gains panel is centred at -700 and 130 high, so it ends at
    // -765 and 35 units stay free between them.
    UIStyle::Place(frame.rectTransform(), {0.5f, 1}, {0, -800}, {0.5f, 1});
    auto& viewport = engine::GameObject::Create("Viewport", &frame.transform());
    auto& viewportRt = viewport.AddComponent<engine::RectTransform>();
    // Seven rows of 115 make 805, so whole rows fit. The 845-unit frame leaves a 20-unit margin
    // above and below.
    viewportRt.SetSizeDelta({kRowWidth + 20, kRowHeight * kVisibleRows});
    viewportRt.SetAnchoredPosition({0, 0});
    viewport.AddComponent<engine::RectMask2D>();
    // Needs the bar's template to be registered already. If Instantiate yields null, the screen is
    // still built, with a null _youBar.
    engine::GameObject* you = engine::Instantiate(HudPaths::kRankingListBar, &viewport.transform());
    UI_RankingListBar* youBar = you ? you->GetComponent<UI_RankingListBar>() : nullptr;
    if (you) {
        auto* youRt = you->GetComponent<engine::RectTransform>();
        // The bar is placed by its centre: 1.5 x 115 = 172.5 below the top, the middle of the
        // second row, which spans 115 to 230. As the viewport's first child, it needs reordering
        // to draw over a list added later.
        UIStyle::Place(*youRt, {0.5f, 1}, {0, -kRowHeight * 1.5f});
        you->SetName("YouBar");
    }

    auto& play = UIStyle::Button("BtnPlay", root.transform(), "PLAY", UIStyle::kGreen, {460, 170});
    // Buttons 460 wide centred at -250 and 250 leave 40 units between them and span 960, inside
    // the 978 of the narrowest canvas.
    UIStyle::Place(*play.GetComponent<engine::RectTransform>(), {0.5f, 0}, {-250, 110}, {0.5f, 0});
    auto& lobby = UIStyle::Button("BtnLobby", root.transform(), "LOBBY", UIStyle::kBlue, {460, 170});
    UIStyle::Place(*lobby.GetComponent<engine::RectTransform>(), {0.5f, 0}, {250, 110}, {0.5f, 0});

    // Added last, once the parts it refers to exist.
    auto& screen = root.AddComponent<UI_RankingScreen>();
    screen._imgTitle = &titles;
    screen._leaguePanel = &league;
    screen._txtGetCoins = &coins;
    screen._txtGetPoints = &points;
    // The viewport, not the frame, is the list's parent, so that rows are clipped by its mask.
    screen._listParent = &viewportRt;
    screen._youBar = youBar;
    screen._btnPlay = &play;
    screen._btnLobby = &lobby;
    screen._imgLeagueIcon = &icon;
    screen._imgLeagueIconWhite = &white;
    screen._txtLeagueName = &leagueName;
    screen._colorRed = UIStyle::kRed;
    screen._colorGreen = UIStyle::kGreen;
    screen._colorBlue = engine::Color(0.22f, 0.33f, 0.58f, 1);
    screen._barHeight = kRowHeight;
}

}  // namespace gameplay
