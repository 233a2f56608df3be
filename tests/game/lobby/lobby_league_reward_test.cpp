// The league reward popup (opened by the ranking screen by its path) and the way back from the
// ranking screen to the lobby.
#include "engine/core/prefab.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/number_format.hpp"
#include "engine/ui/text.hpp"
#include "game/hud/ui_ranking_screen.hpp"
#include "game/hud/ui_reward_popup_on_battle_end.hpp"
#include "game/debug/debug_actions.hpp"
#include "game/hud/hud_names.hpp"
#include "game/lobby/ui_league_reward_popup.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_builder.hpp"
#include "tests/game/lobby/lobby_fixture.hpp"

namespace lobby_test {
namespace {

using namespace gameplay;

// Covers the popup that pays coins for a beaten league, reached by instantiating its path, through
// the ranking screen and through a debug action, and then the ranking screen's lobby button after
// a ranked battle. Creating the popup makes the payment; the tap on its button closes it and lets
// time run again, so balances are compared before the tap. Opening it again for a league already
// paid adds nothing. The leagues come from stored preferences written before EnterLobby, or from
// the debug action once the lobby runs.
class LeagueRewardTest : public LobbyTest {};

TEST_F(LeagueRewardTest, APopupPaysItsLeagueOnceAndSaysWhatWasBeaten) {
    struct Case {
        int beaten, current, coins;
        const char* ending;
    };
    // One case has a higher league to move into, so the text names it. The other is league 10, the
    // highest, where beaten and current are the same number and the text has a different ending.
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
        // The parent matters: the button path used below starts at LobbyUI, so the popup has to
        // hang under that object.
        engine::GameObject* first = engine::Instantiate(LobbyPaths::kLeagueRewardPopup, &engine::GameObject::Find("LobbyUI")->transform());
        ASSERT_NE(first, nullptr);
        auto* popup = first->GetComponent<UI_LeagueRewardPopup>();
        // No frame has been stepped since Instantiate, so the payment has to happen while the
        // popup is being created.
        EXPECT_EQ(CoinManager::totalCoins(), before + c.coins);
        EXPECT_EQ(popup->_txtCoins->text(), engine::FormatThousands(c.coins));
        EXPECT_EQ(popup->_txtDesc->text(), "You beat the <color=yellow>" + RankManager::GetLeagueName(c.beaten) +
                                               " League</color>!" + c.ending);
        EXPECT_EQ(engine::Time::timeScale(), 0);
        ASSERT_TRUE(ClickObject(engine::GameObject::Find("LobbyUI/UI_LeagueRewardPopup/Card/BtnGetReward")));
        EXPECT_EQ(engine::GameObject::Find("LobbyUI/UI_LeagueRewardPopup"), nullptr);
        EXPECT_EQ(engine::Time::timeScale(), 1);

        // The stored leagues have not changed, so what stops a second payment is the record left
        // by the first popup.
        engine::GameObject* again = engine::Instantiate(LobbyPaths::kLeagueRewardPopup, &engine::GameObject::Find("LobbyUI")->transform());
        EXPECT_FALSE(again->activeSelf()) << "paid already: it closes at once";
        EXPECT_EQ(CoinManager::totalCoins(), before + c.coins);
        // A popup that closes itself during creation must not leave the lobby paused, as no button
        // would be there to resume it.
        EXPECT_EQ(engine::Time::timeScale(), 1);
    }
}

TEST_F(LeagueRewardTest, TheRankingScreenOpensThePopupWhenThePlayerTopsTheLeague) {
    engine::Prefs::SetInt("you_top_league", 10);
    engine::Prefs::SetInt("you_league", 10);
    EnterLobby();
    RankManager::_fastRank = true;
    const int before = CoinManager::totalCoins();
    // The ranking screen normally belongs to the battle HUD, so in the lobby it is given a canvas
    // of its own.
    engine::Canvas& canvas = engine::ui::CreateCanvas("Canvas");
    auto* screen = engine::Instantiate(HudPaths::kRankingScreen, &canvas.transform())->GetComponent<utils::UI_RankingScreen>();
    screen->test_test = true;  // reads the standing below, saves nothing
    // No frame is stepped between creating the screen and setting the last of these fields, so its
    // first frame already sees the whole standing.
    screen->test_league = 10;
    screen->test_rank = 5;
    screen->test_rankPoints = 900;
    screen->test_getPoints = 30;
    ASSERT_TRUE(RunUntil([] { return Find<UI_LeagueRewardPopup>() != nullptr; }, 8));
    // The flag is static, so left on it would carry over into later tests in the same process.
    RankManager::_fastRank = false;
    EXPECT_EQ(CoinManager::totalCoins(), before + 100000);
    EXPECT_EQ(Find<UI_LeagueRewardPopup>()->_txtDesc->text(),
              "You beat the <color=yellow>Immortal League</color>!\nKeep fighting and master all skills!");
}

TEST_F(LeagueRewardTest, DebugActionsSetTheBeatenLeagueAndShowThePopupOverTheLobby) {
    EnterLobby();
    std::string why;
    // There are ten leagues, so 11 is refused, and the reason has to be written into `why`.
    EXPECT_FALSE(orvane::debug::RunDebugAction("top_league", 11, why));
    EXPECT_FALSE(why.empty());
    ASSERT_TRUE(orvane::debug::RunDebugAction("top_league", 2, why)) << why;
    EXPECT_EQ(RankManager::youTopLeague, 2);
    // Beating league 2 also moves the player up, so the current league becomes 3 along with the
    // top league of 2.
    EXPECT_EQ(RankManager::youLeague(), 3);
    const int before = CoinManager::totalCoins();
    ASSERT_TRUE(orvane::debug::RunDebugAction("league_reward", nullptr, why)) << why;
    EXPECT_EQ(CoinManager::totalCoins(), before + 10000);
    // Closes the first popup, so that the repeated action starts from a clear lobby.
    ASSERT_TRUE(ClickObject(engine::GameObject::Find("LobbyUI/UI_LeagueRewardPopup/Card/BtnGetReward")));
    ASSERT_TRUE(orvane::debug::RunDebugAction("league_reward", nullptr, why)) << why;
    // The action itself still succeeds the second time; what is held back is the payment, so the
    // balance stays at the one 10,000.
    EXPECT_EQ(CoinManager::totalCoins(), before + 10000) << "paid once";
}

TEST_F(LeagueRewardTest, TheRankingScreensLobbyButtonReturnsToTheLobby) {
    mediation->rewardedReady = false;
    EnterLobby();
    ASSERT_TRUE(Click(LobbyNames::kPathPlay, 0));
    ASSERT_TRUE(RunUntil([] { return battle() && battle()->isPlay(); }, 20));
    WinBattle();
    ASSERT_TRUE(RunUntil([] { return Find<UI_RewardPopupOnBattleEnd>() != nullptr; }, 8));
    // Called directly rather than tapped, as this popup is just a step on the way to the ranking
    // screen.
    Find<UI_RewardPopupOnBattleEnd>()->OnNoThanks();
    // The screen can exist before its lobby button is assigned or shown, so all three conditions
    // are polled. Each poll looks the screen up again instead of keeping a pointer.
    ASSERT_TRUE(RunUntil([] { return Find<utils::UI_RankingScreen>() && Find<utils::UI_RankingScreen>()->_btnLobby &&
                                      Find<utils::UI_RankingScreen>()->_btnLobby->gameObject().activeInHierarchy(); },
                         15));
    Frames(300);  // the bar's climb
    ASSERT_TRUE(ClickObject(&Find<utils::UI_RankingScreen>()->_btnLobby->gameObject()));
    ASSERT_TRUE(RunUntilScene("Lobby", 15));
    ASSERT_TRUE(RunUntil([] { return lobby() != nullptr; }, 2));
    // A ranked battle comes back to the main view, whereas a return from free play lands on the
    // picker with the state at Play.
    EXPECT_EQ(lobby()->state(), GameLobby::State::Lobby);
    EXPECT_EQ(GamePlayManager::play_mode, GamePlayManager::PlayMode::Ranked);
}

}  // namespace
}  // namespace lobby_test
