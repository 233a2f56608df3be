// The stats screen as a player meets it: opened from the lobby's tab, upgrades tapped by path.
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_dummy.hpp"
#include "game/lobby/lobby_stats.hpp"
#include "game/lobby/ui_info_bubble.hpp"
#include "game/lobby/ui_stat_upgrade_bar.hpp"
#include "game/progress/coin_manager.hpp"
#include "game/progress/stat_manager.hpp"
#include "tests/game/lobby/lobby_fixture.hpp"

namespace lobby_test {
namespace {

using gameplay::CoinManager;
using gameplay::LobbyNames;
using gameplay::StatManager;
using gameplay::UI_StatUpgradeBar;

// Drives the lobby's stats screen with taps and checks the labels, coins, levels and ads that
// follow. Each test goes in through Enter, which writes the starting balance and levels to Prefs,
// loads the lobby and taps the stats tab. From there the tests find widgets by their scene path
// under the screen and read the results back from CoinManager and StatManager. Those managers are
// static, so starting values have to be in place before the lobby is entered.
constexpr const char* kScreen = "LobbyUI/Screens/StatsScreen";
constexpr const char* kBack = "LobbyUI/Screens/StatsScreen/TopBar/BtnBack";
constexpr const char* kAttackUp = "LobbyUI/Screens/StatsScreen/Bars/AttackBar/Panel/BtnUpgrade";
constexpr const char* kDefenseUp = "LobbyUI/Screens/StatsScreen/Bars/DefenseBar/Panel/BtnUpgrade";
constexpr const char* kTutorial = "LobbyUI/Screens/StatsScreen/tutorial";

// Fixture that adds a prepared way into the screen and lookups by path; lookups return null or
// false instead of failing, so a test decides itself what a missing widget means.
class StatsScreenTest : public LobbyTest {
protected:
    // A player with `coins` and the given levels, who has passed the screen's tutorial unless told.
    void Enter(int coins, int attackLv = 1, int defenseLv = 1, bool tutorialPassed = true) {
        // All Prefs are written before EnterLobby, so the lobby and the screen come up with these
        // values; written later, the labels already drawn would not show them.
        engine::Prefs::SetInt(CoinManager::key_totalCoins, coins);
        engine::Prefs::SetInt("lvAttack", attackLv);
        // Attack impact gets the attack level, just as weight gets the defense level below, so
        // each bar starts with its pair of stats in step.
        engine::Prefs::SetInt("lvAttackImpact", attackLv);
        engine::Prefs::SetInt("lvDefense", defenseLv);
        engine::Prefs::SetInt("lvWeight", defenseLv);
        engine::Prefs::SetInt("stat_tutorialPassed", tutorialPassed ? 1 : 0);
        EnterLobby();
        // ASSERT macros need a function returning void and leave only that function, so a failure
        // here ends Enter and marks the test failed but does not stop the test body.
        ASSERT_TRUE(Click(LobbyNames::kPathStats));
        ASSERT_TRUE(Shown(kScreen));
    }
    static UI_StatUpgradeBar* Bar(const char* name) {
        auto* go = engine::GameObject::Find(std::string(kScreen) + "/Bars/" + name);
        return go ? go->GetComponent<UI_StatUpgradeBar>() : nullptr;
    }
    // The path starts below the bar's Panel, so "BtnUpgrade/TxtCost" reaches the price inside the
    // button. The result is null both when the object is missing and when it has no Text.
    static engine::Text* Txt(const char* bar, const char* path) {
        auto* go = engine::GameObject::Find(std::string(kScreen) + "/Bars/" + bar + "/Panel/" + path);
        return go ? go->GetComponent<engine::Text>() : nullptr;
    }
    static bool AdLabel(const char* bar) {
        return Shown(std::string(kScreen) + "/Bars/" + bar + "/Panel/BtnUpgrade/LbUpByAd");
    }
};

// The expected prices are 225 times the current level: 450 at level 2, 675 at level 3 and 1,125 at
// level 5. Shown points rise by 5 a level, so level 2 reads 10 with 15 next.
TEST_F(StatsScreenTest, AnUpgradeChargesItsPriceAndTheNextPriceTurnsRedWithTheAdLabelWhenShort) {
    Enter(500, 2, 5);
    engine::Text* cost = Txt("AttackBar", "BtnUpgrade/TxtCost");
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(cost->text(), "<sprite index=0>450");
    EXPECT_EQ(cost->color(), engine::Color(1, 1, 1, 1));
    EXPECT_FALSE(AdLabel("AttackBar"));
    EXPECT_EQ(Txt("AttackBar", "TxtTitle")->text(), "ATTACK (LV2)");
    EXPECT_EQ(Txt("AttackBar", "TxtPoint")->text(), "10");
    EXPECT_EQ(Txt("AttackBar", "TxtNextPoint")->text(), "15");
    EXPECT_EQ(Txt("AttackBar", "TxtNextLv")->text(), "LV3");
    // Defense at level 5 costs more than the balance from the start; thousands are separated.
    EXPECT_EQ(Txt("DefenseBar", "BtnUpgrade/TxtCost")->text(), "<sprite index=0>1,125");
    EXPECT_EQ(Txt("DefenseBar", "BtnUpgrade/TxtCost")->color(), engine::Color(1, 0, 0, 1));
    EXPECT_TRUE(AdLabel("DefenseBar"));

    int statUps = 0;
    // Counts just the events named "Attack"; a comparison that fails adds 0, so an event for
    // another stat would not disturb the expected count of 1.
    StatManager::event_StatUp.Add([&](const std::string& s) { statUps += s == "Attack"; });
    ASSERT_TRUE(Click(kAttackUp));
    // 500 less the price of 450 leaves 50, which no longer covers the next price of 675 and so
    // brings on the red text and the ad label.
    EXPECT_EQ(CoinManager::totalCoins(), 50);
    EXPECT_EQ(StatManager::lvAttack, 3);
    EXPECT_EQ(engine::Prefs::GetInt("lvAttack", 0), 3);  // saved at once
    EXPECT_EQ(statUps, 1);
    EXPECT_EQ(cost->text(), "<sprite index=0>675");
    // The new price is checked right after the tap, but the colour and the ad label get up to a
    // second to follow, so both are polled together.
    ASSERT_TRUE(RunUntil([&] { return cost->color() == engine::Color(1, 0, 0, 1) && AdLabel("AttackBar"); }, 1.0f));
    EXPECT_TRUE(Shown("StatUpEffect"));  // the burst on the fighter

    // Back in the lobby the fighter fights with the new level at once.
    ASSERT_TRUE(Click(kBack));
    // Gives the screen time to close and the tabs time to return before they are checked.
    Frames(20);
    EXPECT_TRUE(Shown(LobbyNames::kPathTabs));
    // Compares with the formula at level 3 and not with a fixed number, so retuning the base
    // attack does not break the test. The lobby is not loaded again, so the fighter must have
    // picked up the level by itself.
    EXPECT_FLOAT_EQ(lobby()->player()->state().stats_attackPoints,
                    StatManager::CalAttackDmgPoints(3, StatManager::base_attack));
}

// Defense at level 1 costs 225 and the balance is 100, so each tap takes the ad route. Three taps
// cover the outcomes: no ad ready, an ad broken off and an ad watched to the end.
TEST_F(StatsScreenTest, ShortOfCoinsAnUpgradeCostsARewardedAdAndOnlyAWatchedOneUpgrades) {
    Enter(100);
    // No ad to show: the tap does nothing.
    mediation->rewardedReady = false;
    // Click must still succeed: the button takes the tap even with no ad ready, and the unchanged
    // level and ad count show that nothing came of it.
    ASSERT_TRUE(Click(kDefenseUp));
    EXPECT_EQ(RewardedShown(), 0);
    EXPECT_EQ(StatManager::lvDefense, 1);
    mediation->rewardedReady = true;
    ASSERT_TRUE(Click(kDefenseUp));
    ASSERT_EQ(RewardedShown(), 1);
    // Ends the ad without the reward; level and coins have to stay as they were.
    FinishRewarded(false);
    EXPECT_EQ(StatManager::lvDefense, 1);
    EXPECT_EQ(CoinManager::totalCoins(), 100);

    ASSERT_TRUE(Click(kDefenseUp));
    // The count runs over the whole test, so the ad broken off earlier is included and this one is
    // the second.
    ASSERT_EQ(RewardedShown(), 2);
    FinishRewarded(true);
    EXPECT_EQ(StatManager::lvDefense, 2);
    // One upgrade raises both stats behind the defense bar, so weight must move with defense.
    EXPECT_EQ(StatManager::lvWeight, 2);
    EXPECT_EQ(CoinManager::totalCoins(), 100);
}

// The balance of 500 would cover the normal price of 225, so coins still at 500 after the upgrade
// prove it was free and not merely affordable.
TEST_F(StatsScreenTest, TheFirstVisitsAttackUpgradeIsFreeAndOnlyThenTheBackButtonReturns) {
    Enter(500, 1, 1, /*tutorialPassed=*/false);
    Frames(2);
    EXPECT_TRUE(Shown(kTutorial));
    EXPECT_FALSE(Shown(kBack));
    EXPECT_EQ(Txt("AttackBar", "BtnUpgrade/TxtCost")->text(), "FREE");
    // Defense keeps its price: only the attack upgrade is on the house.
    EXPECT_EQ(Txt("DefenseBar", "BtnUpgrade/TxtCost")->text(), "<sprite index=0>225");

    ASSERT_TRUE(Click(kAttackUp, 2));
    EXPECT_EQ(StatManager::lvAttack, 2);
    EXPECT_EQ(CoinManager::totalCoins(), 500);
    EXPECT_TRUE(StatManager::tutorialPassed());
    EXPECT_FALSE(Shown(kTutorial));
    EXPECT_TRUE(Shown(kBack));
    // With the tutorial passed, the attack bar is back to normal pricing: level 2 times 225.
    EXPECT_EQ(Txt("AttackBar", "BtnUpgrade/TxtCost")->text(), "<sprite index=0>450");

    // The next visit has no tutorial.
    ASSERT_TRUE(Click(kBack));
    Frames(20);
    ASSERT_TRUE(Click(LobbyNames::kPathStats, 2));
    EXPECT_FALSE(Shown(kTutorial));
    EXPECT_TRUE(Shown(kBack));
}

// Each full 100 of training exp adds one point and the remainder fills the bar. 250 gives 2 points
// and a fill of 0.5, so level 1 shows 5 + 2 = 7 and next 10 + 2 = 12.
TEST_F(StatsScreenTest, TrainingExpFillsTheBarsAndAddsItsPointsToTheShownValues) {
    // Set before Enter, which does not touch training exp, so the bars are already filled when the
    // screen opens.
    StatManager::SetTrainingEXP_ATK(250);
    StatManager::SetTrainingEXP_DEF(99.9f);
    Enter(0);
    auto* fill = engine::GameObject::Find(std::string(kScreen) + "/Bars/AttackBar/Panel/TrainingBar/Fill");
    ASSERT_NE(fill, nullptr);
    EXPECT_FLOAT_EQ(fill->GetComponent<engine::UIImage>()->fillAmount(), 0.5f);
    EXPECT_EQ(Txt("AttackBar", "TxtPoint")->text(), "7");
    EXPECT_EQ(Txt("AttackBar", "TxtNextPoint")->text(), "12");
    auto* defFill = engine::GameObject::Find(std::string(kScreen) + "/Bars/DefenseBar/Panel/TrainingBar/Fill");
    EXPECT_NEAR(defFill->GetComponent<engine::UIImage>()->fillAmount(), 0.999f, 1e-4f);
    // 99.9 is short of a full 100, so no point is added although the bar looks nearly full;
    // rounding up would show 6.
    EXPECT_EQ(Txt("DefenseBar", "TxtPoint")->text(), "5");
    // From now on the dummy trains.
    auto* dummy = engine::GameObject::FindObjectOfType<gameplay::PlayerDummy>();
    ASSERT_NE(dummy, nullptr);
    EXPECT_TRUE(dummy->isTraining);
}

TEST_F(StatsScreenTest, TheInfoButtonOpensTheBubbleAndTheNextTouchClosesIt) {
    Enter(0);
    // The bubble sits beside the bar's Panel, not inside it, so Txt cannot reach it and the path
    // is built by hand.
    const std::string bubble = std::string(kScreen) + "/Bars/AttackBar/InfoBubble";
    EXPECT_FALSE(Shown(bubble));
    ASSERT_TRUE(Click(std::string(kScreen) + "/Bars/AttackBar/Panel/BtnInfo"));
    ASSERT_TRUE(Shown(bubble));
    EXPECT_NE(engine::GameObject::Find(bubble + "/Text")->GetComponent<engine::Text>()->text().find("ATTACK"),
              std::string::npos);
    // The press is held for one frame before the release, so the input is seen as down and then
    // up; feeding both in the same frame could hide the touch.
    engine::Input::FeedPointer(true, {0.5f, 0.5f});
    Frames(1);
    engine::Input::FeedPointer(false, {0.5f, 0.5f});
    Frames(1);
    EXPECT_FALSE(Shown(bubble));
}

}  // namespace
}  // namespace lobby_test
