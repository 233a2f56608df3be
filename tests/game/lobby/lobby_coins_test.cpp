// The coin panel and its effects in the lobby: the count-up, the coin shower, the free-coins offer
// for a rewarded ad and the get-coin popup a failed purchase opens.
#include "engine/core/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/number_format.hpp"
#include "engine/ui/text.hpp"
#include "game/lobby/ui_coin_get_effect.hpp"
#include "game/lobby/ui_coin_panel.hpp"
#include "game/lobby/ui_get_coin_popup.hpp"
#include "tests/game/lobby/lobby_fixture.hpp"

namespace lobby_test {
namespace {

using namespace gameplay;

// Moves coins through the static CoinManager and checks what the lobby shows for it: the balance
// label, the flying coins, the rewarded-ad offer and the popup that a refused spend opens.
// Balance() reads the label the player sees, so a count still running can be told apart from the
// balance that CoinManager holds. The ad tests set mediation->rewardedReady, tap the offer and
// then settle the ad with FinishRewarded, true for watched and false for closed early. Stored
// preferences are written before EnterLobby, because that call launches the game.
class LobbyCoinsTest : public LobbyTest {
protected:
    // A missing label object gives "?", which equals no formatted amount, so the comparison fails
    // with a readable value instead of dereferencing null.
    static std::string Balance() {
        auto* t = engine::GameObject::Find("LobbyUI/TopPanel/CoinPanel/TxtCoins");
        return t ? t->GetComponent<engine::Text>()->text() : "?";
    }
    static UI_CoinGetEffect* Effect() { return Find<UI_CoinGetEffect>(); }
    static UI_GetCoinPopup* Popup() { return Find<UI_GetCoinPopup>(); }
};

TEST_F(LobbyCoinsTest, CoinsArrivingCountUpAndFlyInWhileSpendingShowsAtOnce) {
    mediation->rewardedReady = false;
    EnterLobby();
    ASSERT_EQ(Balance(), "500");
    struct Case {
        int amount;
        int coins;
    };
    for (const Case c : {Case{1000, 20}, Case{30, 3}}) {
        SCOPED_TRACE(c.amount);
        // Read before the payment, because the label is compared with both ends of the count: 500
        // and 1,500 in the first round, 1,500 and 1,530 in the second.
        const int before = CoinManager::totalCoins();
        CoinManager::GetCoins(c.amount);
        EXPECT_EQ(Effect()->flyingCoins(), c.coins);
        Frames(2);
        EXPECT_EQ(Balance(), engine::FormatThousands(before)) << "the count starts after a short wait";
        ASSERT_TRUE(RunUntil([&] { return Balance() == engine::FormatThousands(before + c.amount); }, 1.5f));
        // The air has to be clear before the next round, or its flyingCoins() check could count
        // coins left over from this one.
        ASSERT_TRUE(RunUntil([] { return Effect()->flyingCoins() == 0; }, 3)) << "every coin lands";
    }
    // 500 + 1000 + 30 makes 1530, so spending 530 leaves 1,000. No frame is stepped before the
    // label is read, so it has to be rewritten within the call itself.
    ASSERT_TRUE(CoinManager::UseCoins(530, false));
    EXPECT_EQ(Balance(), "1,000");
    EXPECT_EQ(Effect()->flyingCoins(), 0);
}

TEST_F(LobbyCoinsTest, TheFreeCoinsOfferInLeagueThreePaysThreeThousandForAWatchedAd) {
    engine::Prefs::SetInt("you_league", 3);
    mediation->rewardedReady = true;
    EnterLobby();
    ASSERT_TRUE(RunUntil([] { return Shown(LobbyNames::kPathFreeCoins); }, 2));
    // text() returns the label's source with its markup, so the sprite tag is part of the expected
    // string.
    EXPECT_EQ(engine::GameObject::Find("LobbyUI/TopPanel/CoinPanel/BtnFreeCoins/Text")->GetComponent<engine::Text>()->text(),
              "FREE <sprite index=0>3,000");
    const int before = CoinManager::totalCoins();
    ASSERT_TRUE(Click(LobbyNames::kPathFreeCoins));
    FinishRewarded(false);
    EXPECT_EQ(CoinManager::totalCoins(), before) << "an ad closed early pays nothing";
    // The offer has to return in the same lobby session, otherwise the second tap below has no
    // target.
    ASSERT_TRUE(RunUntil([] { return Shown(LobbyNames::kPathFreeCoins); }, 4)) << "offered again";
    ASSERT_TRUE(Click(LobbyNames::kPathFreeCoins));
    FinishRewarded(true);
    EXPECT_EQ(CoinManager::totalCoins(), before + 3000);
    // Two ads were opened and one was watched to the end, so a count of 1 shows that the early
    // close is not reported as a reward.
    EXPECT_EQ(analytics->Count("ad_reward_getmorecoins"), 1);
}

TEST_F(LobbyCoinsTest, APurchaseShortOfCoinsOpensOneGetCoinPopupOnlyWhenAnAdIsThere) {
    engine::Prefs::SetInt("you_league", 3);
    mediation->rewardedReady = false;
    EnterLobby();
    EXPECT_FALSE(CoinManager::UseCoins(1'000'000, true));
    Frames(2);
    EXPECT_EQ(Popup(), nullptr) << "no ad to watch: nothing opens";

    mediation->rewardedReady = true;
    // Two refusals come back to back with no frame between them, so the second arrives before the
    // lobby has stepped and must not add another popup.
    EXPECT_FALSE(CoinManager::UseCoins(1'000'000, true));
    EXPECT_FALSE(CoinManager::UseCoins(1'000'000, true));
    Frames(2);
    ASSERT_EQ(engine::GameObject::FindObjectsOfType<UI_GetCoinPopup>().size(), 1u);
    // The tap and the ad below have to get through while scaled time stands still, and the scale
    // must be back at 1 once the popup has gone.
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the popup pauses the lobby";
    EXPECT_EQ(Popup()->_txtCoin->text(), "3,000");
    const int before = CoinManager::totalCoins();
    ASSERT_TRUE(ClickObject(engine::GameObject::Find("GetCoinPopup/Panel/Card/BtnWatch")));
    FinishRewarded(true);
    EXPECT_EQ(CoinManager::totalCoins(), before + 3000);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// The lobby's panel is hidden under a screen: the screen's own top bar offers the popup.
TEST_F(LobbyCoinsTest, APurchaseShortOfCoinsOnAScreenOpensTheGetCoinPopupThere) {
    engine::Prefs::SetInt("you_league", 3);
    mediation->rewardedReady = true;
    EnterLobby();
    const std::pair<const char*, const char*> screens[] = {
        {LobbyNames::kPathStats, "LobbyUI/Screens/StatsScreen/TopBar/BtnBack"},
        {LobbyNames::kPathSkill, "LobbyUI/Screens/SkillScreen/TopBar/BtnBack"},
        {LobbyNames::kPathShop, "LobbyUI/Screens/Shop/TopBar/BtnClose"},
    };
    for (const auto& [tab, close] : screens) {
        SCOPED_TRACE(tab);
        ASSERT_TRUE(Click(tab));
        // Checked first, because a visible lobby panel could open the popup itself and the
        // screen's own bar would go untested.
        ASSERT_FALSE(Shown("LobbyUI/TopPanel"));
        EXPECT_FALSE(CoinManager::UseCoins(1'000'000, true));
        Frames(2);
        // Exactly one also shows that the hidden lobby panel did not answer the same refusal with
        // a second popup.
        ASSERT_EQ(engine::GameObject::FindObjectsOfType<UI_GetCoinPopup>().size(), 1u);
        Frames(20);  // the card pops in
        ASSERT_TRUE(ClickObject(engine::GameObject::Find("GetCoinPopup/Panel/Card/BtnClose")));
        // The popup may take some frames to go, and while it is up it can cover the screen's close
        // button that is tapped next.
        ASSERT_TRUE(RunUntil([this] { return Popup() == nullptr; }, 1));
        ASSERT_TRUE(Click(close));
        ASSERT_TRUE(RunUntil([] { return Shown("LobbyUI/TopPanel"); }, 1));
    }
}

TEST_F(LobbyCoinsTest, DamagedStoredValuesShowClampedInTheTopPanel) {
    // Each value lies outside its range: league 15 shows the name of league 10, rank 500 shows as
    // 100th and -50 coins show as 0. They are stored before launch so that the panel meets them on
    // its first display.
    engine::Prefs::SetInt("you_league", 15);
    engine::Prefs::SetInt("you_rank", 500);
    engine::Prefs::SetInt("totalCoins", -50);
    EnterLobby();
    EXPECT_EQ(Balance(), "0");
    auto text = [](const char* path) { return engine::GameObject::Find(path)->GetComponent<engine::Text>()->text(); };
    EXPECT_EQ(text("LobbyUI/TopPanel/LeagueDisplay/TxtName"), "Immortal League");
    EXPECT_EQ(text("LobbyUI/TopPanel/LeagueDisplay/TxtRank"), "100th");
}

}  // namespace
}  // namespace lobby_test
