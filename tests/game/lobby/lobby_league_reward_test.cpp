// The league reward popup (opened by the ranking screen by its path) and the way back from the
// ranking screen to the lobby.
#include "engine/core/prefab.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/number_format.hpp"
#include "engine/ui/text.hpp"
#include "game/hud/ui_ranking_screen.hpp"
#include "game/hud/ui_reward_popup_on_battle_end.hpp"
#include "game/lobby/ui_league_reward_popup.hpp"
#include "tests/game/lobby/lobby_fixture.hpp"

namespace lobby_test {
namespace {

using namespace gameplay;

class LeagueRewardTest : public LobbyTest {};

TEST_F(LeagueRewardTest, APopupPaysItsLeagueOnceAndSaysWhatWasBeaten) {
    struct Case {
        int beaten, current, coins;
        const char* ending;
    };
    const Case cases[] = {
        {3, 4, 15000, "\nNow you've ranked up to\nthe <color=yellow>Gold League."},
        {10, 10, 100000, "\nKeep fighting and master all skills!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beaten);
        TearDown();
        SetUp();
        engine::Prefs::SetInt("you_top_league", c.beaten);
        engine::Prefs::SetInt("you_league", c.current);
        EnterLobby();
        const int before = CoinManager::totalCoins();
        engine::GameObject* first = engine::Instantiate(LobbyPaths::kLeagueRewardPopup, &engine::GameObject::Find("LobbyUI")->transform());
        ASSERT_NE(first, nullptr);
        auto* popup = first->GetComponent<UI_LeagueRewardPopup>();
        EXPECT_EQ(CoinManager::totalCoins(), before + c.coins);
        EXPECT_EQ(popup->_txtCoins->text(), engine::FormatThousands(c.coins));
        EXPECT_EQ(popup->_txtDesc->text(), "You beat the <color=yellow>" + RankManager::GetLeagueName(c.beaten) +
                                               " League</color>!" + c.ending);
        EXPECT_EQ(engine::Time::timeScale(), 0);
        ASSERT_TRUE(ClickObject(engine::GameObject::Find("LobbyUI/UI_LeagueRewardPopup/Card/BtnGetReward")));
        EXPECT_EQ(engine::GameObject::Find("LobbyUI/UI_LeagueRewardPopup"), nullptr);
        EXPECT_EQ(engine::Time::timeScale(), 1);

        engine::GameObject* again = engine::Instantiate(LobbyPaths::kLeagueRewardPopup, &engine::GameObject::Find("LobbyUI")->transform());
        EXPECT_FALSE(again->activeSelf()) << "paid already: it closes at once";
        EXPECT_EQ(CoinManager::totalCoins(), before + c.coins);
        EXPECT_EQ(engine::Time::timeScale(), 1);
    }
}

TEST_F(LeagueRewardTest, TheRankingScreensLobbyButtonReturnsToTheLobby) {
    mediation->rewardedReady = false;
    EnterLobby();
    ASSERT_TRUE(Click(LobbyNames::kPathPlay, 0));
    ASSERT_TRUE(RunUntil([] { return battle() && battle()->isPlay(); }, 20));
    WinBattle();
    ASSERT_TRUE(RunUntil([] { return Find<UI_RewardPopupOnBattleEnd>() != nullptr; }, 8));
    Find<UI_RewardPopupOnBattleEnd>()->OnNoThanks();
    ASSERT_TRUE(RunUntil([] { return Find<utils::UI_RankingScreen>() && Find<utils::UI_RankingScreen>()->_btnLobby &&
                                      Find<utils::UI_RankingScreen>()->_btnLobby->gameObject().activeInHierarchy(); },
                         15));
    Frames(300);  // the bar's climb
    ASSERT_TRUE(ClickObject(&Find<utils::UI_RankingScreen>()->_btnLobby->gameObject()));
    ASSERT_TRUE(RunUntilScene("Lobby", 15));
    ASSERT_TRUE(RunUntil([] { return lobby() != nullptr; }, 2));
    EXPECT_EQ(lobby()->state(), GameLobby::State::Lobby);
    EXPECT_EQ(GamePlayManager::play_mode, GamePlayManager::PlayMode::Ranked);
}

}  // namespace
}  // namespace lobby_test
