// The shop's screen as the lobby instantiates it ("Lobby/Shop"): a top bar with the balance and
// the close button, the two tabs under it, the item's details in a column on the right and the
// pages of boxes at the bottom, so the lobby fighter (left of the middle) stays in view wearing
// the item.
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/toggle_group.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/hud/hud_art.hpp"
#include "game/lobby/lobby_screen_parts.hpp"
#include "game/lobby/lobby_shop.hpp"
#include "game/lobby/ui_coin_panel.hpp"
#include "game/lobby/ui_color_selection.hpp"
#include "game/lobby/ui_shop_eqm_box.hpp"
#include "game/lobby/ui_text_price.hpp"
#include "game/progress/coin_manager.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

namespace {
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

// Heights are stacked from the top edge: the bar takes 170, a gap of 16 follows, so the tabs start
// at 186. The info column's upper edge is worked out from the same values.
constexpr float kTopBarHeight = 170;
constexpr float kTabHeight = UIStyle::kMinTouch;
constexpr float kTabsTop = kTopBarHeight + 16;
// The banner ad sits at the bottom of the screen, under everything.
constexpr float kBannerSpace = 130;
// BuildPage wraps its boxes after this many, and kGridSide takes it as the number of rows too, so
// a full page is square only with kColumns * kColumns boxes, 16 here, which is kBoxesPerPage.
constexpr int kColumns = 4;
constexpr float kGap = 10;
// Four boxes and the three gaps between them: 4 * kSize + 30.
constexpr float kGridSide = kColumns * UI_ShopEqmBox::kSize + (kColumns - 1) * kGap;
// From the bottom up: the banner's 130, a margin of 24, the grid, and 24 again, so the panel is
// 178 taller than the grid.
constexpr float kPanelHeight = kBannerSpace + 24 + kGridSide + 24;
constexpr float kInfoWidth = 500;

// The result is not tested, so the component's object must already have a RectTransform.
engine::RectTransform& RectOf(engine::Component& c) { return *c.GetComponent<engine::RectTransform>(); }

// An empty object that fills its parent. The two tabs' contents lie over each other in such
// groups, and the shop switches between them by activating one and hiding the other.
engine::RectTransform& Group(const char* name, Transform& parent) {
    auto& go = GameObject::Create(name, &parent);
    auto& rt = go.AddComponent<engine::RectTransform>();
    rt.Stretch();
    return rt;
}

// Connects a button to a LobbyShop method passed as a member pointer. The reference is tested on
// each tap, so a button that outlives the shop does nothing.
template <class F>
void OnTap(engine::Button& b, engine::Ref<LobbyShop> shop, F action) {
    b.onClick.Add([shop, action] {
        if (shop) (shop.get()->*action)();
    });
}

// An icon on the left of a button and a label filling the rest.
engine::Text& IconLabel(engine::Button& b, std::shared_ptr<engine::Sprite> icon, const std::string& text, float width) {
    // On a button 460 wide the icon covers 30 to 114 from the left. The label is 330 wide and
    // centred 50 right of the middle, so it covers 115 to 445 and stays clear of the icon.
    auto& pic = UIStyle::Image("Icon", b.transform(), engine::Color::white, std::move(icon), {84, 84});
    UIStyle::Place(pic.rectTransform(), {0, 0.5f}, {30, 0}, {0, 0.5f});
    // The icon and the label ignore touches, so a tap on them counts for the button beneath.
    pic.raycastTarget = false;
    auto& label = UIStyle::Label("Text", b.transform(), text, UIStyle::kBody, UIStyle::kText, true,
                                 engine::TextAnchor::MiddleCenter, {width - 130, 100});
    label.rectTransform().SetAnchoredPosition({50, 0});
    label.raycastTarget = false;
    return label;
}

engine::Toggle& TabToggle(const char* name, Transform& parent, const char* label, float x, engine::ToggleGroup& group) {
    auto& bg = UIStyle::PanelImage(name, parent, UIStyle::kPanelDark.WithAlpha(0.94f), {360, kTabHeight});
    // The tabs are 360 wide with centres at -190 and 190, which leaves 20 between them and puts
    // their outer edges at 370, inside the 760 wide row.
    UIStyle::Place(bg.rectTransform(), {0.5f, 0.5f}, {x, 0});
    auto& text = UIStyle::Label("Text", bg.transform(), label, UIStyle::kBody, UIStyle::kText, true,
                                engine::TextAnchor::MiddleCenter, {340, kTabHeight});
    // Raised a little to leave room for the gold bar along the lower edge.
    text.rectTransform().SetAnchoredPosition({0, 6});
    text.raycastTarget = false;
    // The open tab is underlined in gold (the toggle's mark).
    auto& bar = UIStyle::PanelImage("On", bg.transform(), UIStyle::kGold, {280, 14});
    bar.SetSprite(UIStyle::Pill());
    UIStyle::Place(bar.rectTransform(), {0.5f, 0}, {0, 12}, {0.5f, 0});
    bar.raycastTarget = false;
    auto& toggle = bg.gameObject().AddComponent<engine::Toggle>();
    // The background takes the touches and shows the pressed look, while the bar is the mark that
    // follows the on state. The group keeps one tab on at a time.
    toggle.SetTargetGraphic(&bg);
    toggle.SetGraphic(&bar);
    toggle.SetGroup(&group);
    return toggle;
}

void BuildTopBar(Transform& root, LobbyShop& shop) {
    auto& bar = UIStyle::PanelImage("TopBar", root, UIStyle::kPanelDark.WithAlpha(0.94f), {0, kTopBarHeight});
    // Anchored to both upper corners with a width delta of 0, so the bar follows the screen's
    // width and only its height is fixed.
    bar.rectTransform().SetAnchors({0, 1}, {1, 1});
    bar.rectTransform().SetPivot({0.5f, 1});
    bar.rectTransform().SetSizeDelta({0, kTopBarHeight});
    bar.rectTransform().SetAnchoredPosition({0, 0});

    // The lobby's coin panel is hidden while the shop is open: the shop has its own, which also
    // offers the get-coin popup when a purchase falls short.
    // As on the stats and skill screens: a smaller panel, the title right of centre, and no
    // free-coins offer hanging over the tabs below.
    UI_CoinPanel& coins = UI_CoinPanel::Create(bar.transform());
    // The panel, the title and the close button all sit 10 below the bar's middle, so they line up
    // with one another.
    UIStyle::Place(*coins.GetComponent<engine::RectTransform>(), {0, 0.5f}, {30, -10}, {0, 0.5f});
    coins.transform().SetLocalScale(engine::Vector3(LobbyScreenParts::kCoinPanelScale));
    coins.showOffer = false;

    auto& title = UIStyle::Label("Title", bar.transform(), "SHOP", UIStyle::kHeading, UIStyle::kGold, true,
                                 engine::TextAnchor::MiddleCenter, {300, 100});
    title.rectTransform().SetAnchoredPosition({LobbyScreenParts::kTitleX, -10});
    title.raycastTarget = false;

    auto& close = UIStyle::Button("BtnClose", bar.transform(), "X", UIStyle::kRed, {144, 144});
    // The disc sprite on a square of 144 makes the button round.
    close.GetComponent<engine::UIImage>()->SetSprite(UIStyle::Disc());
    UIStyle::Place(RectOf(close), {1, 0.5f}, {-24, -10}, {1, 0.5f});
    OnTap(close, &shop, &LobbyShop::Close);
}

// A column on the right between the tabs and the pages, for the open tab's details and action.
// The lobby hides its skill buttons while the shop is open.
engine::UIImage& BuildInfoPanel(Transform& root) {
    auto& panel = UIStyle::PanelImage("InfoPanel", root, UIStyle::kPanelDark, {kInfoWidth, 100});
    auto& rt = panel.rectTransform();
    // Anchored along the right edge from bottom to top, so the column's height follows the screen
    // and the 100 given above does not matter.
    rt.SetAnchors({1, 0}, {1, 1});
    rt.SetPivot({1, 0.5f});
    // Left edge at -524 and right edge at -24 from the screen's side give the 500 width. The
    // bottom stays 20 above the page panel, and the top 20 below the tabs.
    rt.SetOffsetMin({-kInfoWidth - 24, kPanelHeight + 20});
    rt.SetOffsetMax({-24, -(kTabsTop + kTabHeight + 20)});
    return panel;
}

// The equipment tab's part of the column: the name and description at the top, the skill and the
// one action at the bottom.
void BuildInfo(Transform& column, LobbyShop& shop) {
    // A group of its own inside the column, so the colour tab can hide the item's details while
    // the column's background stays.
    auto& info = Group("EqmInfo", column);
    shop._eqmInfo = &info.gameObject();
    // Leaves 20 free on each side of the 500 wide column, so 460 for the contents.
    const float inner = kInfoWidth - 40;

    auto& name = UIStyle::Label("TxtEqmName", info.transform(), "", UIStyle::kHeading * 0.85f, UIStyle::kGold, true,
                                engine::TextAnchor::MiddleCenter, {inner, 80});
    // Placed from the top: the name covers 20 to 100, and the description starts at 110 and ends
    // at 310. The skill panel and the actions are placed from the bottom, so on a taller screen
    // the free space opens up between the two halves.
    UIStyle::Place(name.rectTransform(), {0.5f, 1}, {0, -20}, {0.5f, 1});
    // Long names shrink, down to size 30, rather than run out of the column.
    name.SetAutoSize(true, 30, UIStyle::kHeading * 0.85f);
    name.raycastTarget = false;
    shop._txtEqmName = &name;
    auto& desc = UIStyle::Label("TxtEqmDesc", info.transform(), "", UIStyle::kSmall, UIStyle::kText, false,
                                engine::TextAnchor::UpperCenter, {inner, 200});
    UIStyle::Place(desc.rectTransform(), {0.5f, 1}, {0, -110}, {0.5f, 1});
    desc.SetWrap(true);
    // The locked text names a league and can be long, so it wraps first and then shrinks, down to
    // 24.
    desc.SetAutoSize(true, 24, UIStyle::kSmall);
    desc.raycastTarget = false;
    shop._txtEqmDesc = &desc;

    auto& skill = UIStyle::PanelImage("SkillPanel", info.transform(), UIStyle::kPanel, {inner, 140});
    // The actions take 20 to 170 from the bottom, so a base at 190 leaves a gap of 20 below the
    // skill panel.
    UIStyle::Place(skill.rectTransform(), {0.5f, 0}, {0, 190}, {0.5f, 0});
    skill.raycastTarget = false;
    auto& iconRim = UIStyle::Image("IconRim", skill.transform(), UIStyle::kPanelLight, UIStyle::Disc(), {112, 112});
    // The rim ends at 16 + 112 = 128 and the texts start at 144, so there is 16 on both sides of
    // it. The texts are 300 wide and end at 444, which leaves 16 at the right edge as well.
    UIStyle::Place(iconRim.rectTransform(), {0, 0.5f}, {16, 0}, {0, 0.5f});
    iconRim.raycastTarget = false;
    auto& skillIcon = UIStyle::Image("Icon", iconRim.transform(), engine::Color::white, UIStyle::Disc(), {96, 96});
    skillIcon.raycastTarget = false;
    // ShowSkill swaps the sprite and hides only this inner image, so the rim stays as an empty
    // disc while the skill is unknown.
    shop._skillIcon = &skillIcon;
    auto& skillName = UIStyle::Label("TxtSkillName", skill.transform(), "", UIStyle::kSmall, UIStyle::kText, true,
                                     engine::TextAnchor::MiddleLeft, {inner - 160, 56});
    UIStyle::Place(skillName.rectTransform(), {0, 0.5f}, {144, 24}, {0, 0.5f});
    skillName.SetAutoSize(true, 22, UIStyle::kSmall);
    skillName.raycastTarget = false;
    shop._txtSkillName = &skillName;
    auto& skillLv = UIStyle::Label("TxtSkillLv", skill.transform(), "", UIStyle::kSmall, UIStyle::kGold, true,
                                   engine::TextAnchor::MiddleLeft, {inner - 160, 50});
    UIStyle::Place(skillLv.rectTransform(), {0, 0.5f}, {144, -28}, {0, 0.5f});
    skillLv.raycastTarget = false;
    shop._txtSkillLv = &skillLv;
    // ShowSkill hides the panel as a whole when there is no item to describe, so the texts and the
    // icon need no clearing.
    shop._skillPanel = &skill.gameObject();

    // The action row: one button at a time (LobbyShop::ShowButtons).
    const Vector2 size{inner, 150};
    auto& actions = GameObject::Create("Actions", &info.transform());
    auto& actionsRt = actions.AddComponent<engine::RectTransform>();
    actionsRt.SetSizeDelta(size);
    UIStyle::Place(actionsRt, {0.5f, 0}, {0, 20}, {0.5f, 0});
    // The tap handlers hold this reference rather than the plain pointer, so they can tell when
    // the shop is gone.
    engine::Ref<LobbyShop> self = &shop;

    // The button gets no text of its own; the price label below fills it, and ShowSelection sets
    // the amount.
    auto& coinsBtn = UIStyle::Button("BtnGetCoins", actions.transform(), "", UIStyle::kGreen, size);
    auto& price = UIStyle::Label("TxtPrice", coinsBtn.transform(), "", UIStyle::kBody, UIStyle::kText, true,
                                 engine::TextAnchor::MiddleCenter, {inner - 20, 100});
    price.raycastTarget = false;
    // The price component sits on the label's own object. The shop asks it whether the price is
    // affordable whenever the coins change while the coin button is offered.
    auto& priceTag = price.gameObject().AddComponent<UI_TextPrice>();
    priceTag.colorNormal = UIStyle::kText;
    priceTag.colorNotEnoghtCoin = UIStyle::kRed;
    shop._txtPrice = &priceTag;
    OnTap(coinsBtn, self, &LobbyShop::GetItem);
    shop._btnGet_Coins = &coinsBtn;

    auto& adBtn = UIStyle::Button("BtnGetAd", actions.transform(), "", UIStyle::kPurple, size);
    // The icon and the text share one parent, so ShowSelection can swap them for the free label
    // with a single switch.
    auto& lbAd = GameObject::Create("LbAd", &adBtn.transform());
    lbAd.AddComponent<engine::RectTransform>().Stretch();
    {
        auto& pic = UIStyle::Image("Icon", lbAd.transform(), engine::Color::white, HudArt::Icon("UI Icons/ad"), {84, 84});
        UIStyle::Place(pic.rectTransform(), {0, 0.5f}, {30, 0}, {0, 0.5f});
        pic.raycastTarget = false;
        auto& t = UIStyle::Label("Text", lbAd.transform(), "GET", UIStyle::kBody, UIStyle::kText, true,
                                 engine::TextAnchor::MiddleCenter, {inner - 130, 100});
        t.rectTransform().SetAnchoredPosition({50, 0});
        t.raycastTarget = false;
    }
    // Lies over the ad label on the same button. ShowSelection shows one of the two: the ad label
    // for a price of 0, this one for a price below 0.
    auto& lbFree = UIStyle::Label("LbFree", adBtn.transform(), "GET FREE", UIStyle::kBody, UIStyle::kText, true,
                                  engine::TextAnchor::MiddleCenter, {inner - 20, 100});
    lbFree.raycastTarget = false;
    shop._lbBtnAd = &lbAd;
    shop._lbBtnFree = &lbFree.gameObject();
    // The same handler as the coin button: GetItem reads the price again and decides between
    // coins, an ad and a free item.
    OnTap(adBtn, self, &LobbyShop::GetItem);
    shop._btnGet_Ad = &adBtn;

    auto& equip = UIStyle::Button("BtnEquip", actions.transform(), "EQUIP", UIStyle::kGreen, size);
    OnTap(equip, self, &LobbyShop::OnClick_Equip);
    shop._btnEquip = &equip;
    auto& unequip = UIStyle::Button("BtnUnequip", actions.transform(), "TAKE OFF", UIStyle::kRed, size);
    OnTap(unequip, self, &LobbyShop::OnClick_UnEquip);
    shop._btnUnequip = &unequip;
    // In the same place as the others, but not tied to a mode: ShowButtons hides it, and
    // ShowSelection brings it back for a locked item.
    auto& unlock = UIStyle::Button("BtnUnlockByAd", actions.transform(), "", UIStyle::kPurple, size);
    IconLabel(unlock, HudArt::Icon("UI Icons/ad"), "UNLOCK", size.x);
    OnTap(unlock, self, &LobbyShop::UnlockItemByAd);
    shop._btnUnlockByAd = &unlock;
}

void BuildEqmSelection(Transform& panel, LobbyShop& shop) {
    auto& selection = Group("EqmSelection", panel);
    shop._eqmSelection = &selection.gameObject();
    // The height of the grid's centre, which the pages and both arrows share, so the arrows stand
    // level with the middle of the page.
    const float middle = kBannerSpace + 24 + kGridSide / 2;  // from the panel's bottom

    auto& pages = GameObject::Create("Pages", &selection.transform());
    auto& pagesRt = pages.AddComponent<engine::RectTransform>();
    pagesRt.SetSizeDelta({kGridSide, kGridSide});
    UIStyle::Place(pagesRt, {0.5f, 0}, {0, middle});
    // Pages built later go under this transform, and LobbyShop::Page looks them up there by name.
    shop._pageContainer = &pages.transform();
    // The template comes first; pages are built after it with as many boxes as it holds.
    GameObject& templatePage = LobbyShop::BuildPage(pages.transform(), "PageTemplate", LobbyShop::kBoxesPerPage);
    // AddPage reads the number of boxes from this object's children, so a template with another
    // count changes how many items a page holds and how ids are worked out.
    shop.pf_page = &templatePage;
    templatePage.SetActive(false);

    // The arrows at the sides of the page, the page number over its top edge.
    engine::Ref<LobbyShop> self = &shop;
    // Half the grid, a gap of 16, and 72 for half of the 144 wide button, since the position is
    // that of the button's centre.
    const float arrowX = kGridSide / 2 + 16 + 72;
    auto& prev = UIStyle::Button("BtnPrev", selection.transform(), "", UIStyle::kPanelLight, {144, 220});
    UIStyle::Place(RectOf(prev), {0.5f, 0}, {-arrowX, middle});
    auto& prevArrow = UIStyle::Image("Arrow", prev.transform(), engine::Color::white, UIStyle::Arrow(), {64, 64});
    // The same arrow picture serves both buttons; a negative x scale mirrors it for Prev.
    prevArrow.transform().SetLocalScale({-1, 1, 1});
    prevArrow.raycastTarget = false;
    OnTap(prev, self, &LobbyShop::PrevPage);
    shop._btnPrev = &prev;
    auto& next = UIStyle::Button("BtnNext", selection.transform(), "", UIStyle::kPanelLight, {144, 220});
    UIStyle::Place(RectOf(next), {0.5f, 0}, {arrowX, middle});
    auto& nextArrow = UIStyle::Image("Arrow", next.transform(), engine::Color::white, UIStyle::Arrow(), {64, 64});
    nextArrow.raycastTarget = false;
    OnTap(next, self, &LobbyShop::NextPage);
    shop._btnNext = &next;

    auto& pill = UIStyle::PanelImage("PageNumber", selection.transform(), UIStyle::kPanelDark, {150, 52});
    pill.SetSprite(UIStyle::Pill());
    UIStyle::Place(pill.rectTransform(), {0.5f, 1}, {0, 0});
    pill.raycastTarget = false;
    // The text is a placeholder; UpdatePageLabel replaces it in Start.
    auto& page = UIStyle::Label("TxtPage", pill.transform(), "1 / 2", UIStyle::kSmall * 0.85f, UIStyle::kTextMuted, true,
                                engine::TextAnchor::MiddleCenter, {150, 52});
    page.raycastTarget = false;
    shop._txtPage = &page;
}
}  // namespace

GameObject& LobbyShop::BuildPage(Transform& container, const std::string& name, int slots) {
    auto& page = GameObject::Create(name, &container);
    page.AddComponent<engine::RectTransform>().Stretch();
    // From one box's edge to the same edge of the next, so columns and rows are evenly spaced.
    const float step = UI_ShopEqmBox::kSize + kGap;
    for (int i = 0; i < slots; ++i) {
        UI_ShopEqmBox& box = UI_ShopEqmBox::Create(page.transform(), "Box" + std::to_string(i + 1));
        // Boxes fill row by row from the upper left corner, placed by their centres. For i = 5 the
        // column is 5 % 4 = 1 and the row 5 / 4 = 1, so the centre lies one step plus half a box
        // to the right and as far down; y is negative because it counts down from the top.
        UIStyle::Place(RectOf(box), {0, 1}, {(i % kColumns) * step + UI_ShopEqmBox::kSize / 2,
                                             -(i / kColumns) * step - UI_ShopEqmBox::kSize / 2});
    }
    return page;
}

void LobbyShop::Build(GameObject& root) {
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& shop = root.AddComponent<LobbyShop>();
    engine::Ref<LobbyShop> self = &shop;

    BuildTopBar(root.transform(), shop);

    // The row hangs from the top of the screen at kTabsTop, and the two toggles are placed from
    // its middle.
    auto& tabs = GameObject::Create("Tabs", &root.transform());
    auto& tabsRt = tabs.AddComponent<engine::RectTransform>();
    tabsRt.SetSizeDelta({760, kTabHeight});
    UIStyle::Place(tabsRt, {0.5f, 1}, {0, -kTabsTop}, {0.5f, 1});
    auto& group = tabs.AddComponent<engine::ToggleGroup>();
    auto& tabEqm = TabToggle("TabEqm", tabs.transform(), "ITEMS", -190, group);
    auto& tabColor = TabToggle("TabColor", tabs.transform(), "COLOURS", 190, group);
    // The group turns one tab off as the other goes on, and both changes can raise the event. Only
    // the tab going on acts, so the contents are switched once.
    tabEqm.onValueChanged.Add([self](bool on) {
        if (self && on) self->GotoEqmSelection();
    });
    tabColor.onValueChanged.Add([self](bool on) {
        if (self && on) self->GotoColorSelection();
    });
    shop._tabEqm = &tabEqm;
    shop._tab = &tabColor;
    // Set without notifying, since the groups that GotoEqmSelection switches are not built yet.
    tabEqm.SetIsOnWithoutNotify(true);

    auto& column = BuildInfoPanel(root.transform());
    BuildInfo(column.transform(), shop);
    // Lies over EqmInfo in the same column, with its title and hint at the same offsets, so the
    // texts do not jump when the tab changes.
    auto& colorInfo = Group("ColorInfo", column.transform());
    auto& colorTitle = UIStyle::Label("TxtTitle", colorInfo.transform(), "COLOURS", UIStyle::kHeading * 0.85f, UIStyle::kGold,
                                      true, engine::TextAnchor::MiddleCenter, {kInfoWidth - 40, 80});
    UIStyle::Place(colorTitle.rectTransform(), {0.5f, 1}, {0, -20}, {0.5f, 1});
    colorTitle.raycastTarget = false;
    auto& colorHint = UIStyle::Label("TxtHint", colorInfo.transform(), "Tap a colour to try it on your fighter.",
                                     UIStyle::kSmall, UIStyle::kText, false, engine::TextAnchor::UpperCenter,
                                     {kInfoWidth - 40, 200});
    UIStyle::Place(colorHint.rectTransform(), {0.5f, 1}, {0, -110}, {0.5f, 1});
    colorHint.SetWrap(true);
    colorHint.raycastTarget = false;
    shop._colorInfo = &colorInfo.gameObject();

    auto& panel = UIStyle::PanelImage("Panel", root.transform(), UIStyle::kPanel, {0, kPanelHeight});
    // Anchored to both lower corners, so the panel spans the screen's width and grows up from the
    // bottom edge, behind the banner's space too.
    panel.rectTransform().SetAnchors({0, 0}, {1, 0});
    panel.rectTransform().SetPivot({0.5f, 0});
    panel.rectTransform().SetSizeDelta({0, kPanelHeight});
    panel.rectTransform().SetAnchoredPosition({0, 0});
    BuildEqmSelection(panel.transform(), shop);
    // The colour tab gets the same lower margin as the item grid, 130 + 24 = 154, and puts its own
    // part into the column group, which therefore has to exist before this call.
    shop._colorSelection = &UI_ColorSelection::Build(panel.transform(), kBannerSpace + 24, colorInfo.transform()).gameObject();
    // Both halves of the colour tab start hidden, matching the items tab that was set on above.
    shop._colorSelection->SetActive(false);
    colorInfo.gameObject().SetActive(false);
}

}  // namespace gameplay
