// The shop's screen as the lobby instantiates it ("Lobby/Shop"): a top bar with the balance and
// the close button, the item's details over the lobby fighter, and the panel with the two tabs
// at the bottom, so the fighter wearing the item stays in view.
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/toggle_group.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/hud/hud_art.hpp"
#include "game/lobby/lobby_shop.hpp"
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

constexpr float kTopBarHeight = 180;
constexpr float kPanelHeight = 1000;
constexpr float kTabHeight = UIStyle::kMinTouch;
constexpr int kColumns = 4;
constexpr float kGap = 16;

engine::RectTransform& RectOf(engine::Component& c) { return *c.GetComponent<engine::RectTransform>(); }

engine::RectTransform& Group(const char* name, Transform& parent) {
    auto& go = GameObject::Create(name, &parent);
    auto& rt = go.AddComponent<engine::RectTransform>();
    rt.Stretch();
    return rt;
}

template <class F>
void OnTap(engine::Button& b, engine::Ref<LobbyShop> shop, F action) {
    b.onClick.Add([shop, action] {
        if (shop) (shop.get()->*action)();
    });
}

// An icon on the left of a button and a label filling the rest.
engine::Text& IconLabel(engine::Button& b, std::shared_ptr<engine::Sprite> icon, const std::string& text, float width) {
    auto& pic = UIStyle::Image("Icon", b.transform(), engine::Color::white, std::move(icon), {84, 84});
    UIStyle::Place(pic.rectTransform(), {0, 0.5f}, {30, 0}, {0, 0.5f});
    pic.raycastTarget = false;
    auto& label = UIStyle::Label("Text", b.transform(), text, UIStyle::kBody, UIStyle::kText, true,
                                 engine::TextAnchor::MiddleCenter, {width - 130, 100});
    label.rectTransform().SetAnchoredPosition({50, 0});
    label.raycastTarget = false;
    return label;
}

engine::Toggle& TabToggle(const char* name, Transform& parent, const char* label, float x, engine::ToggleGroup& group) {
    auto& bg = UIStyle::PanelImage(name, parent, UIStyle::kPanelDark, {380, kTabHeight});
    UIStyle::Place(bg.rectTransform(), {0.5f, 0}, {x, 0}, {0.5f, 0});
    auto& on = UIStyle::PanelImage("On", bg.transform(), UIStyle::kPanel, {380, kTabHeight});
    on.raycastTarget = false;
    auto& bar = UIStyle::PanelImage("Bar", on.transform(), UIStyle::kGold, {300, 12});
    bar.SetSprite(UIStyle::Pill());
    UIStyle::Place(bar.rectTransform(), {0.5f, 1}, {0, -10}, {0.5f, 1});
    bar.raycastTarget = false;
    auto& text = UIStyle::Label("Text", bg.transform(), label, UIStyle::kBody, UIStyle::kText, true,
                                engine::TextAnchor::MiddleCenter, {360, kTabHeight});
    text.raycastTarget = false;
    auto& toggle = bg.gameObject().AddComponent<engine::Toggle>();
    toggle.SetTargetGraphic(&bg);
    toggle.SetGraphic(&on);
    toggle.SetGroup(&group);
    return toggle;
}

void BuildTopBar(Transform& root, LobbyShop& shop) {
    auto& bar = UIStyle::PanelImage("TopBar", root, UIStyle::kPanelDark.WithAlpha(0.94f), {0, kTopBarHeight});
    bar.rectTransform().SetAnchors({0, 1}, {1, 1});
    bar.rectTransform().SetPivot({0.5f, 1});
    bar.rectTransform().SetSizeDelta({0, kTopBarHeight});
    bar.rectTransform().SetAnchoredPosition({0, 0});

    // The lobby's coin panel is hidden while the shop is open, so the shop shows the balance.
    // TODO(lobby): swap for UI_CoinPanel::Create(bar) once the shared coin panel lands.
    auto& coins = UIStyle::PanelImage("Coins", bar.transform(), UIStyle::kPanel, {340, 110});
    coins.SetSprite(UIStyle::Pill());
    UIStyle::Place(coins.rectTransform(), {0, 0.5f}, {30, -10}, {0, 0.5f});
    auto& coinIcon = UIStyle::Image("Icon", coins.transform(), engine::Color::white, HudArt::Coin(), {84, 84});
    UIStyle::Place(coinIcon.rectTransform(), {0, 0.5f}, {14, 0}, {0, 0.5f});
    coinIcon.raycastTarget = false;
    auto& balance = UIStyle::Label("TxtCoins", coins.transform(), std::to_string(CoinManager::totalCoins()), UIStyle::kBody,
                                   UIStyle::kGold, true, engine::TextAnchor::MiddleRight, {220, 80});
    UIStyle::Place(balance.rectTransform(), {1, 0.5f}, {-28, 0}, {1, 0.5f});
    balance.raycastTarget = false;
    shop._txtCoins = &balance;

    auto& title = UIStyle::Label("Title", bar.transform(), "SHOP", UIStyle::kHeading, UIStyle::kGold, true,
                                 engine::TextAnchor::MiddleCenter, {300, 100});
    title.rectTransform().SetAnchoredPosition({0, -10});
    title.raycastTarget = false;

    auto& close = UIStyle::Button("BtnClose", bar.transform(), "X", UIStyle::kRed, {144, 144});
    close.GetComponent<engine::UIImage>()->SetSprite(UIStyle::Disc());
    UIStyle::Place(RectOf(close), {1, 0.5f}, {-24, -10}, {1, 0.5f});
    OnTap(close, &shop, &LobbyShop::Close);
}

void BuildInfo(Transform& root, LobbyShop& shop) {
    // Between the top bar and the tabs, over the fighter: the name and description at the top,
    // the skill on the left and the action on the right at the bottom.
    auto& info = Group("EqmInfo", root);
    info.Stretch({0, kPanelHeight + kTabHeight + 24}, {0, -kTopBarHeight - 12});
    shop._eqmInfo = &info.gameObject();

    auto& name = UIStyle::Label("TxtEqmName", info.transform(), "", UIStyle::kHeading, UIStyle::kGold, true,
                                engine::TextAnchor::MiddleCenter, {900, 84});
    UIStyle::Place(name.rectTransform(), {0.5f, 1}, {0, -10}, {0.5f, 1});
    name.raycastTarget = false;
    shop._txtEqmName = &name;
    auto& desc = UIStyle::Label("TxtEqmDesc", info.transform(), "", UIStyle::kSmall, UIStyle::kText, false,
                                engine::TextAnchor::UpperCenter, {900, 100});
    UIStyle::Place(desc.rectTransform(), {0.5f, 1}, {0, -100}, {0.5f, 1});
    desc.SetWrap(true);
    desc.raycastTarget = false;
    shop._txtEqmDesc = &desc;

    auto& skill = UIStyle::PanelImage("SkillPanel", info.transform(), UIStyle::kPanelDark.WithAlpha(0.9f), {400, 150});
    UIStyle::Place(skill.rectTransform(), {0, 0}, {30, 0}, {0, 0});
    skill.raycastTarget = false;
    auto& iconRim = UIStyle::Image("IconRim", skill.transform(), UIStyle::kPanelLight, UIStyle::Disc(), {116, 116});
    UIStyle::Place(iconRim.rectTransform(), {0, 0.5f}, {16, 0}, {0, 0.5f});
    iconRim.raycastTarget = false;
    auto& skillIcon = UIStyle::Image("Icon", iconRim.transform(), engine::Color::white, UIStyle::Disc(), {100, 100});
    skillIcon.raycastTarget = false;
    shop._skillIcon = &skillIcon;
    auto& skillName = UIStyle::Label("TxtSkillName", skill.transform(), "", UIStyle::kSmall, UIStyle::kText, true,
                                     engine::TextAnchor::MiddleLeft, {250, 56});
    UIStyle::Place(skillName.rectTransform(), {0, 0.5f}, {146, 24}, {0, 0.5f});
    skillName.SetAutoSize(true, 22, UIStyle::kSmall);
    skillName.raycastTarget = false;
    shop._txtSkillName = &skillName;
    auto& skillLv = UIStyle::Label("TxtSkillLv", skill.transform(), "", UIStyle::kSmall, UIStyle::kGold, true,
                                   engine::TextAnchor::MiddleLeft, {250, 50});
    UIStyle::Place(skillLv.rectTransform(), {0, 0.5f}, {146, -30}, {0, 0.5f});
    skillLv.raycastTarget = false;
    shop._txtSkillLv = &skillLv;
    shop._skillPanel = &skill.gameObject();

    // The action row: one button at a time (LobbyShop::ShowButtons).
    auto& actions = GameObject::Create("Actions", &info.transform());
    auto& actionsRt = actions.AddComponent<engine::RectTransform>();
    actionsRt.SetSizeDelta({460, 150});
    UIStyle::Place(actionsRt, {1, 0}, {-30, 0}, {1, 0});
    engine::Ref<LobbyShop> self = &shop;
    const Vector2 size{460, 150};

    auto& coinsBtn = UIStyle::Button("BtnGetCoins", actions.transform(), "", UIStyle::kGreen, size);
    auto& price = UIStyle::Label("TxtPrice", coinsBtn.transform(), "", UIStyle::kBody, UIStyle::kText, true,
                                 engine::TextAnchor::MiddleCenter, {440, 100});
    price.raycastTarget = false;
    auto& priceTag = price.gameObject().AddComponent<UI_TextPrice>();
    priceTag.colorNormal = UIStyle::kText;
    priceTag.colorNotEnoghtCoin = UIStyle::kRed;
    shop._txtPrice = &priceTag;
    OnTap(coinsBtn, self, &LobbyShop::GetItem);
    shop._btnGet_Coins = &coinsBtn;

    auto& adBtn = UIStyle::Button("BtnGetAd", actions.transform(), "", UIStyle::kPurple, size);
    auto& lbAd = GameObject::Create("LbAd", &adBtn.transform());
    lbAd.AddComponent<engine::RectTransform>().Stretch();
    {
        auto& pic = UIStyle::Image("Icon", lbAd.transform(), engine::Color::white, HudArt::Icon("UI Icons/ad"), {84, 84});
        UIStyle::Place(pic.rectTransform(), {0, 0.5f}, {30, 0}, {0, 0.5f});
        pic.raycastTarget = false;
        auto& t = UIStyle::Label("Text", lbAd.transform(), "GET", UIStyle::kBody, UIStyle::kText, true,
                                 engine::TextAnchor::MiddleCenter, {330, 100});
        t.rectTransform().SetAnchoredPosition({50, 0});
        t.raycastTarget = false;
    }
    auto& lbFree = UIStyle::Label("LbFree", adBtn.transform(), "GET FREE", UIStyle::kBody, UIStyle::kText, true,
                                  engine::TextAnchor::MiddleCenter, {440, 100});
    lbFree.raycastTarget = false;
    shop._lbBtnAd = &lbAd;
    shop._lbBtnFree = &lbFree.gameObject();
    OnTap(adBtn, self, &LobbyShop::GetItem);
    shop._btnGet_Ad = &adBtn;

    auto& equip = UIStyle::Button("BtnEquip", actions.transform(), "EQUIP", UIStyle::kGreen, size);
    OnTap(equip, self, &LobbyShop::OnClick_Equip);
    shop._btnEquip = &equip;
    auto& unequip = UIStyle::Button("BtnUnequip", actions.transform(), "TAKE OFF", UIStyle::kRed, size);
    OnTap(unequip, self, &LobbyShop::OnClick_UnEquip);
    shop._btnUnequip = &unequip;
    auto& unlock = UIStyle::Button("BtnUnlockByAd", actions.transform(), "", UIStyle::kPurple, size);
    IconLabel(unlock, HudArt::Icon("UI Icons/ad"), "UNLOCK", size.x);
    OnTap(unlock, self, &LobbyShop::UnlockItemByAd);
    shop._btnUnlockByAd = &unlock;
}

void BuildEqmSelection(Transform& panel, LobbyShop& shop) {
    auto& selection = Group("EqmSelection", panel);
    shop._eqmSelection = &selection.gameObject();
    const float side = kColumns * UI_ShopEqmBox::kSize + (kColumns - 1) * kGap;

    auto& pages = GameObject::Create("Pages", &selection.transform());
    auto& pagesRt = pages.AddComponent<engine::RectTransform>();
    pagesRt.SetSizeDelta({side, side});
    UIStyle::Place(pagesRt, {0.5f, 1}, {0, -36}, {0.5f, 1});
    shop._pageContainer = &pages.transform();
    // The template comes first; pages are built after it with as many boxes as it holds.
    GameObject& templatePage = LobbyShop::BuildPage(pages.transform(), "PageTemplate", LobbyShop::kBoxesPerPage);
    shop.pf_page = &templatePage;
    templatePage.SetActive(false);

    engine::Ref<LobbyShop> self = &shop;
    auto& prev = UIStyle::Button("BtnPrev", selection.transform(), "", UIStyle::kPanelLight, {160, 144});
    UIStyle::Place(RectOf(prev), {0.5f, 0}, {-260, 36}, {0.5f, 0});
    auto& prevArrow = UIStyle::Image("Arrow", prev.transform(), engine::Color::white, UIStyle::Arrow(), {64, 64});
    prevArrow.transform().SetLocalScale({-1, 1, 1});
    prevArrow.raycastTarget = false;
    OnTap(prev, self, &LobbyShop::PrevPage);
    shop._btnPrev = &prev;

    auto& page = UIStyle::Label("TxtPage", selection.transform(), "1 / 2", UIStyle::kBody, UIStyle::kTextMuted, true,
                                engine::TextAnchor::MiddleCenter, {300, 144});
    UIStyle::Place(page.rectTransform(), {0.5f, 0}, {0, 36}, {0.5f, 0});
    page.raycastTarget = false;
    shop._txtPage = &page;

    auto& next = UIStyle::Button("BtnNext", selection.transform(), "", UIStyle::kPanelLight, {160, 144});
    UIStyle::Place(RectOf(next), {0.5f, 0}, {260, 36}, {0.5f, 0});
    auto& nextArrow = UIStyle::Image("Arrow", next.transform(), engine::Color::white, UIStyle::Arrow(), {64, 64});
    nextArrow.raycastTarget = false;
    OnTap(next, self, &LobbyShop::NextPage);
    shop._btnNext = &next;
}
}  // namespace

GameObject& LobbyShop::BuildPage(Transform& container, const std::string& name, int slots) {
    auto& page = GameObject::Create(name, &container);
    page.AddComponent<engine::RectTransform>().Stretch();
    const float step = UI_ShopEqmBox::kSize + kGap;
    for (int i = 0; i < slots; ++i) {
        UI_ShopEqmBox& box = UI_ShopEqmBox::Create(page.transform(), "Box" + std::to_string(i + 1));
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
    BuildInfo(root.transform(), shop);

    auto& panel = UIStyle::PanelImage("Panel", root.transform(), UIStyle::kPanel.WithAlpha(0.97f), {0, kPanelHeight});
    panel.rectTransform().SetAnchors({0, 0}, {1, 0});
    panel.rectTransform().SetPivot({0.5f, 0});
    panel.rectTransform().SetSizeDelta({0, kPanelHeight});
    panel.rectTransform().SetAnchoredPosition({0, 0});
    BuildEqmSelection(panel.transform(), shop);
    shop._colorSelection = &UI_ColorSelection::Build(panel.transform()).gameObject();

    auto& tabs = GameObject::Create("Tabs", &root.transform());
    auto& tabsRt = tabs.AddComponent<engine::RectTransform>();
    tabsRt.SetSizeDelta({780, kTabHeight});
    UIStyle::Place(tabsRt, {0.5f, 0}, {0, kPanelHeight}, {0.5f, 0});
    auto& group = tabs.AddComponent<engine::ToggleGroup>();
    auto& tabEqm = TabToggle("TabEqm", tabs.transform(), "ITEMS", -195, group);
    auto& tabColor = TabToggle("TabColor", tabs.transform(), "COLOURS", 195, group);
    tabEqm.onValueChanged.Add([self](bool on) {
        if (self && on) self->GotoEqmSelection();
    });
    tabColor.onValueChanged.Add([self](bool on) {
        if (self && on) self->GotoColorSelection();
    });
    shop._tabEqm = &tabEqm;
    shop._tab = &tabColor;
    tabEqm.SetIsOnWithoutNotify(true);
    shop._colorSelection->SetActive(false);
}

}  // namespace gameplay
