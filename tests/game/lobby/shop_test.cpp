// The shop as a player meets it: opened from the lobby's tab, boxes and buttons tapped by path.
#include "engine/io/prefs.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/battle/game_play.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_equipment.hpp"
#include "game/flow/game_manager.hpp"
#include "game/hud/tutorial_screen.hpp"
#include "game/lobby/lobby_shop.hpp"
#include "game/lobby/ui_color_selection.hpp"
#include "game/lobby/ui_color_selection_box.hpp"
#include "game/lobby/ui_shop_bubble_info.hpp"
#include "game/lobby/ui_shop_eqm_box.hpp"
#include "game/progress/coin_manager.hpp"
#include "game/progress/equipment.hpp"
#include "game/progress/player_color_manager.hpp"
#include "game/progress/player_info.hpp"
#include "game/progress/rank_manager.hpp"
#include "game/skill/player_skill.hpp"
#include "game/skill/skill_template_data.hpp"
#include "tests/game/lobby/lobby_fixture.hpp"

namespace lobby_test {
namespace {

using gameplay::Equipment;
using gameplay::LobbyNames;
using gameplay::LobbyShop;
using gameplay::PlayerInfo;
using gameplay::UI_ShopEqmBox;
using Mode = gameplay::LobbyShop::Mode;

// Drives the lobby's shop through taps on scene paths, then checks the outcome on the widgets, in
// stored progress and on the lobby's fighter. A typical test enters the lobby, arranges the
// league, coins or ad readiness it needs, and opens the shop, after which the fixture can reach
// the LobbyShop instance. Item ids become box paths and button names become action paths, so the
// checks read the same tree that the taps go to. Progress lives in statics and Prefs shared with
// the game, so the fixture clears the shop's statics around a test, and anything the lobby must
// find on entry is stored before EnterLobby.
constexpr const char* kShop = "LobbyUI/Screens/Shop";
// Ends in a slash, unlike kShop, because Action appends a bare button name or a child path such as
// BtnGetAd/LbFree.
constexpr const char* kActions = "LobbyUI/Screens/Shop/InfoPanel/EqmInfo/Actions/";

// The page is part of the path, so the caller must know where the item sits: with sixteen boxes a
// page, 1001 to 1016 are on page 1, and 1017 needs BoxPath(1017, 2), which ends in Page2/eqm1017.
std::string BoxPath(int id, int page = 1) {
    return std::string(kShop) + "/Panel/EqmSelection/Pages/Page" + std::to_string(page) + "/eqm" + std::to_string(id);
}
std::string Action(const char* name) { return std::string(kActions) + name; }

// Gives null both for a missing object and for an object without a Button. The tests dereference
// the result directly, so the path has to exist by the time this is called.
engine::Button* ButtonAt(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    return go ? go->GetComponent<engine::Button>() : nullptr;
}
// A missing label comes back as a marker holding its path, so it can't be mistaken for an empty
// label, and a failed comparison prints where the text was expected.
std::string TextAt(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<no text at " + path + ">";
}

// The shop keeps state in statics that outlive a scene, so each test has to begin and end with
// them cleared, or one test's first equip would count in the next.
class ShopTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        LobbyShop::ResetState();
        gameplay::UI_ShopBubbleInfo::ResetState();
        gameplay::UI_ColorSelectionBox::ResetState();
    }
    void TearDown() override {
        LobbyShop::ResetState();
        gameplay::UI_ColorSelectionBox::ResetState();
        LobbyTest::TearDown();
    }
    // The asserts leave this helper alone when they fail, not the test that called it. They also
    // establish what shop() relies on, a live LobbyShop::Instance.
    void OpenShop() {
        ASSERT_TRUE(Click(LobbyNames::kPathShop));
        ASSERT_TRUE(Shown(kShop));
        ASSERT_NE(LobbyShop::Instance, nullptr);
    }
    // Valid after OpenShop has succeeded, since it dereferences the instance unchecked.
    static LobbyShop& shop() { return *LobbyShop::Instance; }
    // Which of the action row's buttons are up.
    static std::string ShownActions() {
        // Joins the visible names with spaces in the order of the list. Comparing with a single
        // name therefore also proves that the other four buttons are hidden, and an empty string
        // means that none of the five is up.
        std::string out;
        for (const char* b : {"BtnGetCoins", "BtnGetAd", "BtnEquip", "BtnUnequip", "BtnUnlockByAd"})
            if (Shown(Action(b))) out += std::string(out.empty() ? "" : " ") + b;
        return out;
    }
    static int TutorialPanels() {
        return static_cast<int>(engine::GameObject::FindObjectsOfType<gameplay::TutorialScreen>().size());
    }
};

TEST_F(ShopTest, AFreshPlayerSeesTheFirstItemNewAndNothingWorn) {
    EnterLobby();
    OpenShop();
    // Nothing is worn and no box has been tapped, so the shop has no item to act on and the action
    // row stays empty.
    EXPECT_EQ(shop().mode(), Mode::Nothing);
    EXPECT_EQ(ShownActions(), "");
    EXPECT_TRUE(Shown(BoxPath(1001) + "/LbNew"));
    EXPECT_FALSE(Shown(BoxPath(1002) + "/LbNew"));
    // Tapping it clears the mark for good; a free item offers itself for nothing.
    ASSERT_TRUE(Click(BoxPath(1001)));
    EXPECT_FALSE(Shown(BoxPath(1001) + "/LbNew"));
    // The default of -1 tells a stored 0 from a key that was never written, so this proves the
    // cleared mark was saved and not just hidden.
    EXPECT_EQ(engine::Prefs::GetInt(Equipment::NewKey(1001), -1), 0);
    // Free items and ad items share the Ad mode and the same button. The label under the button
    // tells them apart: LbFree here, LbAd for item 1002.
    EXPECT_EQ(shop().mode(), Mode::Ad);
    EXPECT_TRUE(Shown(Action("BtnGetAd/LbFree")));
    EXPECT_FALSE(Shown(Action("BtnGetAd/LbAd")));
    EXPECT_EQ(TextAt(std::string(kShop) + "/InfoPanel/EqmInfo/TxtEqmName"), "Paper Crown");
    // The item has been looked at but not taken yet, and its skill name is still masked.
    EXPECT_EQ(TextAt(std::string(kShop) + "/InfoPanel/EqmInfo/SkillPanel/TxtSkillName"), "?????");
    // The fighter turned to the camera while the shop is open, and back after.
    EXPECT_LT(lobby()->player()->facing().z, -0.5f);
    EXPECT_FALSE(Shown(LobbyNames::kPathSkillButtons));
    ASSERT_TRUE(Click(std::string(kShop) + "/TopBar/BtnClose"));
    EXPECT_GT(lobby()->player()->facing().x, 0.9f);
    EXPECT_TRUE(Shown(LobbyNames::kPathTabs));
    EXPECT_TRUE(Shown(LobbyNames::kPathSkillButtons));
}

TEST_F(ShopTest, ALockedItemNamesItsLeagueAndAnAdUnlocksItHoweverTheAdEnds) {
    EnterLobby();
    // One league below the item's clear_league of 4, the nearest value that still leaves it
    // locked. It is set before the shop opens.
    gameplay::RankManager::youTopLeague = 3;
    OpenShop();
    const int id = 1011;  // a Gold (league 4) item
    // Guards the item table: if this item moved to another league, the text and lock checks below
    // would fail for a reason that has nothing to do with the shop.
    ASSERT_EQ(Equipment::GetEquipment(id)->clear_league, 4);
    ASSERT_TRUE(Click(BoxPath(id)));
    EXPECT_EQ(TextAt(std::string(kShop) + "/InfoPanel/EqmInfo/TxtEqmDesc"), "Beat the <color=#FEDC2F>Gold League</color> to Unlock!");
    EXPECT_EQ(TextAt(std::string(kShop) + "/InfoPanel/EqmInfo/TxtEqmName"), "");
    EXPECT_FALSE(Shown(std::string(kShop) + "/InfoPanel/EqmInfo/SkillPanel"));
    EXPECT_EQ(ShownActions(), "BtnUnlockByAd");
    EXPECT_TRUE(Shown(BoxPath(id) + "/LbLock"));

    mediation->rewardedReady = true;
    ASSERT_TRUE(Click(Action("BtnUnlockByAd")));
    // The ad is broken off early on purpose. Unlocking accepts that, whereas being granted an ad
    // item, tested further down, needs the ad watched to the end.
    FinishRewarded(/*watchedToEnd=*/false);
    // Unlock means the item may now be obtained, not that it is owned, which is why the shop goes
    // on to offer it for coins.
    EXPECT_EQ(Equipment::GetEquipmentState(id), Equipment::State::Unlock);
    EXPECT_FALSE(Shown(BoxPath(id) + "/LbLock"));
    EXPECT_EQ(shop().mode(), Mode::Coins);
    EXPECT_EQ(ShownActions(), "BtnGetCoins");
}

TEST_F(ShopTest, TheCoinButtonTakesTapsOnlyWhenTheBalanceCoversThePriceAndBuyingMakesTheItemOwned) {
    EnterLobby();
    gameplay::RankManager::youTopLeague = 1;
    const int id = 1003;
    const int price = Equipment::GetEquipment(id)->prices;
    ASSERT_GT(price, 0);
    OpenShop();
    // Tries both sides of the boundary: one coin short must leave the button dead, the exact price
    // must enable it. The exact price comes last because the purchase after the loop spends that
    // balance.
    for (int balance : {price - 1, price}) {
        // Spending the whole balance first makes the total exactly the wanted one, whatever coins
        // the player held before.
        gameplay::CoinManager::UseCoins(gameplay::CoinManager::totalCoins(), false);
        gameplay::CoinManager::GetCoins(balance);
        // The box is tapped again after the balance has changed, so the button is judged against
        // the new total.
        ASSERT_TRUE(Click(BoxPath(id)));
        ASSERT_EQ(shop().mode(), Mode::Coins);
        EXPECT_EQ(ButtonAt(Action("BtnGetCoins"))->interactable(), balance >= price) << balance;
    }
    ASSERT_TRUE(Click(Action("BtnGetCoins")));
    // The loop left exactly the price, so a correct charge ends at zero.
    EXPECT_EQ(gameplay::CoinManager::totalCoins(), 0);
    // Useable is the owned state. The item isn't worn by being bought, so the next offer is Equip.
    EXPECT_EQ(Equipment::GetEquipmentState(id), Equipment::State::Useable);
    EXPECT_EQ(shop().mode(), Mode::Equip);
    EXPECT_EQ(analytics->Count("eqm_get_by_coins"), 1);
    EXPECT_EQ(TextAt(std::string(kShop) + "/InfoPanel/EqmInfo/SkillPanel/TxtSkillLv"), "LV1");
}

TEST_F(ShopTest, AnAdItemIsGrantedOnlyWhenTheAdIsWatchedToTheEnd) {
    EnterLobby();
    gameplay::RankManager::youTopLeague = 1;
    const int id = 1002;  // price 0
    // Set before the shop opens, so the button is first seen with no ad available.
    mediation->rewardedReady = false;
    OpenShop();
    ASSERT_TRUE(Click(BoxPath(id)));
    ASSERT_TRUE(Shown(Action("BtnGetAd/LbAd")));
    // The button waits for an ad to be ready.
    EXPECT_FALSE(ButtonAt(Action("BtnGetAd"))->interactable());
    mediation->rewardedReady = true;
    // The button has to notice the ad by itself while the item stays selected, so the test lets
    // the game run instead of tapping the box again.
    ASSERT_TRUE(RunUntil([] { return ButtonAt(Action("BtnGetAd"))->interactable(); }, 3));
    ASSERT_TRUE(Click(Action("BtnGetAd")));
    // An ad broken off leaves the item at Unlock and the offer in place, so the same button can be
    // tapped for a second try.
    FinishRewarded(false);
    EXPECT_EQ(Equipment::GetEquipmentState(id), Equipment::State::Unlock);
    ASSERT_TRUE(Click(Action("BtnGetAd")));
    FinishRewarded(true);
    EXPECT_EQ(Equipment::GetEquipmentState(id), Equipment::State::Useable);
    // Two ads were shown but one was watched through, so a count of 1 also proves that the
    // broken-off ad reported nothing.
    EXPECT_EQ(analytics->Count("eqm_get_by_ad_reward"), 1);
}

TEST_F(ShopTest, TheFirstItemWornShowsTheSkillEquipmentTutorialOnceAndItsSkillGoesIntoTheNextBattle) {
    EnterLobby();
    OpenShop();
    ASSERT_TRUE(Click(BoxPath(1001)));
    ASSERT_TRUE(Click(Action("BtnGetAd")));  // free
    ASSERT_EQ(shop().mode(), Mode::Equip);
    ASSERT_TRUE(Click(Action("BtnEquip")));
    const auto item = Equipment::GetEquipment(1001);
    EXPECT_EQ(PlayerInfo::eqm_head_id(), 1001);
    // Equipping writes two stored values together, the head item and its skill in slot 0. The
    // battle at the end depends on the second.
    EXPECT_EQ(PlayerInfo::skill_slot0(), item->skillID());
    EXPECT_EQ(shop().mode(), Mode::Unequip);
    EXPECT_TRUE(Shown(BoxPath(1001) + "/LbEquiped"));
    // firstSetEqm goes from 0 to 1 at the first equip and to 2 when the shop closes and shows the
    // tutorial. The tutorial waits for that close, hence no panel yet.
    EXPECT_EQ(LobbyShop::firstSetEqm(), 1);
    EXPECT_EQ(TutorialPanels(), 0);

    ASSERT_TRUE(Click(std::string(kShop) + "/TopBar/BtnClose"));
    EXPECT_EQ(LobbyShop::firstSetEqm(), 2);
    ASSERT_EQ(TutorialPanels(), 1);
    engine::GameObject::FindObjectOfType<gameplay::TutorialScreen>()->OnClose();
    Frames(2);
    // A second visit with firstSetEqm already at 2 must close without another tutorial.
    OpenShop();
    ASSERT_TRUE(Click(std::string(kShop) + "/TopBar/BtnClose"));
    EXPECT_EQ(TutorialPanels(), 0);
    // The lobby fighter wears it and has its skill in slot 0.
    ASSERT_NE(lobby()->player()->playerEquipment()->head, nullptr);
    EXPECT_EQ(lobby()->player()->playerEquipment()->head->id, 1001);

    PlayRanked();
    // playerSkill() has to be cast to reach GetSkill, and the cast gives null if the fighter
    // carries another kind of skill object, so that is asserted first.
    auto* skills = dynamic_cast<gameplay::PlayerSkill*>(battle()->YouPlayer()->playerSkill());
    ASSERT_NE(skills, nullptr);
    ASSERT_NE(skills->GetSkill(0), nullptr);
    EXPECT_EQ(skills->GetSkill(0)->id, item->skillID());
}

TEST_F(ShopTest, TakingTheItemOffEmptiesSlotZero) {
    // Ownership is stored along with the worn item because the lobby takes off a head item that
    // isn't owned when it starts, which would leave nothing to unequip.
    engine::Prefs::SetInt(Equipment::Key(1001), static_cast<int>(Equipment::State::Useable));
    PlayerInfo::SetEqm_head_id(1001);
    PlayerInfo::SetSkill_slot0(Equipment::GetEquipment(1001)->skillID());
    EnterLobby();
    OpenShop();
    // No box was tapped: the shop opens with the worn item already selected.
    EXPECT_EQ(shop().mode(), Mode::Unequip);
    ASSERT_TRUE(Click(Action("BtnUnequip")));
    EXPECT_EQ(PlayerInfo::eqm_head_id(), -1);
    EXPECT_EQ(PlayerInfo::skill_slot0(), -1);
    EXPECT_EQ(shop().mode(), Mode::Equip);
    EXPECT_FALSE(Shown(BoxPath(1001) + "/LbEquiped"));
    EXPECT_EQ(lobby()->player()->playerEquipment()->head, nullptr);
    // Taking an item off doesn't count as the first equip, so the tutorial remains due.
    EXPECT_EQ(LobbyShop::firstSetEqm(), 0);
}

TEST_F(ShopTest, ThirtyTwoItemsSixteenAPageMakeTwoPagesAndTheSecondIsTheLast) {
    EnterLobby();
    OpenShop();
    const std::string selection = std::string(kShop) + "/Panel/EqmSelection/";
    EXPECT_FALSE(ButtonAt(selection + "BtnPrev")->interactable());
    ASSERT_TRUE(ButtonAt(selection + "BtnNext")->interactable());
    ASSERT_TRUE(Click(selection + "BtnNext"));
    EXPECT_EQ(shop().currentPage(), 2);
    EXPECT_EQ(shop().totalPages(), 2);
    EXPECT_FALSE(ButtonAt(selection + "BtnNext")->interactable());
    EXPECT_TRUE(ButtonAt(selection + "BtnPrev")->interactable());
    EXPECT_TRUE(Shown(BoxPath(1017, 2)));
    EXPECT_TRUE(Shown(BoxPath(1032, 2)));
    EXPECT_FALSE(Shown(BoxPath(1001)));
    // Called directly because the Next button is disabled on the last page. The tap on Previous
    // below must then land on page 1, which it would not do if this call had moved on to a third
    // page.
    shop().NextPage();  // refused: there is no third page
    EXPECT_EQ(shop().totalPages(), 2);
    ASSERT_TRUE(Click(selection + "BtnPrev"));
    EXPECT_EQ(shop().currentPage(), 1);
    EXPECT_TRUE(Shown(BoxPath(1001)));
    EXPECT_EQ(TextAt(selection + "PageNumber/TxtPage"), "1 / 2");
}

TEST_F(ShopTest, BoxesPastTheLastItemShowNoItemGreyedAndDisabled) {
    EnterLobby();
    // Changed after the lobby is up but before the shop opens. With 20 items, page 2 holds 1017 to
    // 1020 and its other boxes have nothing to show.
    lobby()->_shopScreen->totalEqms = 20;
    OpenShop();
    shop().NextPage();
    Frames(2);
    engine::GameObject* page = shop().Page(2);
    ASSERT_NE(page, nullptr);
    int empty = 0;
    for (int i = 0; i < page->transform().childCount(); ++i) {
        auto* box = page->transform().GetChild(i)->gameObject().GetComponent<UI_ShopEqmBox>();
        if (box->eqm()) continue;
        ++empty;
        EXPECT_EQ(box->state(), Equipment::State::NoItem);
        EXPECT_FALSE(box->_button->interactable());
        EXPECT_FALSE(box->_icon->gameObject().activeSelf());
    }
    // Sixteen boxes less the four items left over from page 1 make twelve.
    EXPECT_EQ(empty, 12);
    EXPECT_FALSE(shop().Page(2) == nullptr);
}

TEST_F(ShopTest, AStoredHeadItemThatIsNotOwnedComesOffAtLobbyStart) {
    // 1005 is a real item the player doesn't own; 5000 lies outside the shop's ids 1001 to 1032.
    // Both must end the same way.
    for (int stored : {1005, 5000}) {
        PlayerInfo::SetEqm_head_id(stored);
        // Slot 0 gets a skill as well, so that -1 afterwards shows it was cleared together with
        // the item.
        PlayerInfo::SetSkill_slot0(1020);
        EnterLobby();
        EXPECT_EQ(PlayerInfo::eqm_head_id(), -1) << stored;
        EXPECT_EQ(PlayerInfo::skill_slot0(), -1) << stored;
        EXPECT_EQ(lobby()->player()->playerEquipment()->head, nullptr) << stored;
        EXPECT_TRUE(Line("[shop] the stored head item " + std::to_string(stored))) << stored;
        // Rebuilds the fixture by hand so that the second id meets a fresh lobby. Ending on SetUp
        // leaves the framework's own TearDown a live fixture to take down.
        TearDown();
        SetUp();
    }
}

TEST_F(ShopTest, PreviewingALockedColourAndLeavingTheTabPutsTheAppliedColourBack) {
    EnterLobby();
    OpenShop();
    ASSERT_TRUE(Click(std::string(kShop) + "/Tabs/TabColor"));
    ASSERT_TRUE(Shown(std::string(kShop) + "/Panel/ColorSelection"));
    EXPECT_FALSE(Shown(std::string(kShop) + "/InfoPanel/EqmInfo"));
    auto* palette = gameplay::PlayerColorManager::instance;
    ASSERT_NE(palette, nullptr);
    std::shared_ptr<gameplay::SO_PlayerColor> locked, free;
    // Takes the first match of each kind from the palette instead of fixed ids. The free colour
    // must differ from the current one, or applying it would prove nothing.
    for (const auto& c : palette->playerColors) {
        if (!locked && !c->IsUseable()) locked = c;
        if (!free && c->IsUseable() && c->id != PlayerInfo::colorID()) free = c;
    }
    ASSERT_TRUE(locked && free);
    // A copy taken before any preview, to compare with once the tab is left.
    const gameplay::Color applied = PlayerInfo::color;
    const std::string grid = std::string(kShop) + "/Panel/ColorSelection/Grid/color_";

    ASSERT_TRUE(Click(grid + std::to_string(locked->id)));
    // The preview reaches the fighter although the colour is locked, while the panel offers the ad
    // and not the apply button.
    EXPECT_EQ(lobby()->player()->color, locked->color);
    EXPECT_TRUE(Shown(std::string(kShop) + "/InfoPanel/ColorInfo/BtnGetByAd"));
    EXPECT_FALSE(Shown(std::string(kShop) + "/InfoPanel/ColorInfo/BtnSetColor"));
    ASSERT_TRUE(Click(std::string(kShop) + "/Tabs/TabEqm"));
    EXPECT_EQ(lobby()->player()->color, applied);

    // Applying a usable colour stores it and it stays on after the tab closes.
    ASSERT_TRUE(Click(std::string(kShop) + "/Tabs/TabColor"));
    ASSERT_TRUE(Click(grid + std::to_string(free->id)));
    ASSERT_TRUE(Click(std::string(kShop) + "/InfoPanel/ColorInfo/BtnSetColor"));
    EXPECT_EQ(PlayerInfo::colorID(), free->id);
    EXPECT_TRUE(Shown(grid + std::to_string(free->id) + "/IconMark"));
    ASSERT_TRUE(Click(std::string(kShop) + "/TopBar/BtnClose"));
    EXPECT_EQ(lobby()->player()->color, free->color);

    // A locked colour unlocked by a watched ad can be applied at once.
    mediation->rewardedReady = true;
    OpenShop();
    ASSERT_TRUE(Click(std::string(kShop) + "/Tabs/TabColor"));
    ASSERT_TRUE(Click(grid + std::to_string(locked->id)));
    ASSERT_TRUE(Click(std::string(kShop) + "/InfoPanel/ColorInfo/BtnGetByAd"));
    FinishRewarded(true);
    // The pointer refers to the palette's own entry, so the unlock shows up here without searching
    // the palette again.
    EXPECT_TRUE(locked->IsUseable());
    EXPECT_TRUE(Shown(std::string(kShop) + "/InfoPanel/ColorInfo/BtnSetColor"));
    EXPECT_EQ(analytics->Count("ad_reward_colorunlock"), 1);
}

TEST_F(ShopTest, TheNewItemsNoticeShowsAfterABetterTopLeagueUntilTheLobbyChangesState) {
    const std::string notice = std::string(LobbyNames::kPathShop) + "/ShopBubbleInfo/InfoNewItem";
    EnterLobby();
    Frames(70);  // the notice looks after a second; the first visit only remembers the league
    EXPECT_FALSE(Shown(notice));
    // The remembered league is the baseline: a later visit shows the notice when the top league
    // has risen above it.
    EXPECT_EQ(gameplay::UI_ShopBubbleInfo::lastTopLeague, gameplay::RankManager::youTopLeague);

    auto backInLobby = [this] {
        // The count is taken before leaving, so the wait below can't be satisfied by the lobby
        // that is still on screen.
        const int loads = StartLoads("Lobby");
        gameplay::GameManager::Instance->GoToLobby();
        ASSERT_TRUE(RunUntil([&] { return StartLoads("Lobby") > loads && lobby() && lobby()->player() && lobby()->player()->isPlay; }, 10));
        Frames(70);
    };
    backInLobby();  // with the same top league: nothing
    EXPECT_FALSE(Shown(notice));

    // The first visit stored the old value, so one league more is the smallest rise that should
    // bring up the notice.
    gameplay::RankManager::youTopLeague += 1;
    backInLobby();
    EXPECT_TRUE(Shown(notice));
    OpenShop();
    ASSERT_TRUE(Click(std::string(kShop) + "/TopBar/BtnClose"));
    EXPECT_FALSE(Shown(notice));
}

}  // namespace
}  // namespace lobby_test
