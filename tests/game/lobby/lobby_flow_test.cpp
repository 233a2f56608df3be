// The lobby's frame as a player meets it: the scene built by code, its buttons tapped by path.
#include "game/battle/game_play.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_control.hpp"
#include "game/flow/audio_manager.hpp"
#include "game/flow/game_play_manager.hpp"
#include "tests/game/lobby/lobby_fixture.hpp"

namespace lobby_test {
namespace {

using gameplay::GameLobby;
using gameplay::LobbyNames;

// Checks how the lobby's main view is wired: its buttons, the state GameLobby reports, and the
// static GamePlayManager values that are still readable once the battle scene has replaced the
// lobby. Taps go by object path through the fixture, so a button covered by something else fails
// as well as a missing one. State changes are recorded from GameLobby::event_StateChanged and
// compared as whole sequences, which also catches repeated or extra transitions.
class LobbyFlowTest : public LobbyTest {};

TEST_F(LobbyFlowTest, EveryButtonOfTheMainViewTakesATapByPath) {
    EnterLobby();
    for (const char* path : {LobbyNames::kPathPlay, LobbyNames::kPathFreePlay, LobbyNames::kPathStats,
                             LobbyNames::kPathSkill, LobbyNames::kPathShop, LobbyNames::kPathAvatar,
                             LobbyNames::kPathCoinPlus, LobbyNames::kPathSettings}) {
        std::string why;
        // TapPoint works out where a tap would land without sending one, so the main view stays
        // open for the next path in the list.
        EXPECT_TRUE(TapPoint(path, why)) << why;
    }
    // The fighter stands on the stage, controllable.
    ASSERT_NE(lobby()->playerControl(), nullptr);
    EXPECT_TRUE(lobby()->playerControl()->gameObject().activeSelf());
    EXPECT_EQ(lobby()->playerControl()->player(), lobby()->player());
    EXPECT_NEAR(lobby()->player()->transform().position().y, 0, 0.2f);
}

TEST_F(LobbyFlowTest, TheLobbyPlaysItsMusicAndShowsTheGodModeIconOnlyWithChargesLeft) {
    for (int charges : {0, 2}) {
        SCOPED_TRACE(charges);
        // The framework has already run SetUp once before the body, so each round first tears that
        // game down and then starts a fresh one for its own charge count.
        TearDown();
        SetUp();
        // Set after the restart and before the launch, so the lobby finds the count when it
        // starts.
        gameplay::GamePlayManager::godmodeCount = charges;
        EnterLobby();
        EXPECT_EQ(Shown(LobbyNames::kPathGodMode), charges > 0);
        auto* music = gameplay::AudioManager::Instance->bgm();
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(music->clip(), gameplay::AudioManager::Instance->bgmLobby);
        EXPECT_TRUE(music->isPlaying());
    }
}

TEST_F(LobbyFlowTest, PlayStartsOneRankedBattleHoweverOftenItIsTapped) {
    EnterLobby();
    const int ranked = gameplay::GamePlayManager::rankedPlayCount;
    std::vector<GameLobby::State> states;
    // Added after EnterLobby, so transitions made during the launch do not enter the list.
    GameLobby::event_StateChanged.Add([&](GameLobby::State s) { states.push_back(s); });
    ASSERT_TRUE(Click(LobbyNames::kPathPlay, 0));
    // Click with framesAfter 0 steps one frame past the release instead of two, to get the second
    // press in early. The lobby may be gone even then, hence the guard, and the handler is called
    // directly because its button might no longer take a tap.
    if (lobby()) lobby()->OnPressPlay();  // a second tap before the scene goes
    ASSERT_TRUE(RunUntil([] { return battle() && battle()->isPlay(); }, 20));
    EXPECT_EQ(StartLoads("GamePlay"), 1);
    EXPECT_EQ(gameplay::GamePlayManager::rankedPlayCount, ranked + 1);
    EXPECT_EQ(gameplay::GamePlayManager::play_mode, gameplay::GamePlayManager::PlayMode::Ranked);
    EXPECT_EQ(states, std::vector<GameLobby::State>{GameLobby::State::Play});
    // The instance is cleared when the lobby scene goes, which is why code running across a scene
    // change has to test lobby() before using it.
    EXPECT_EQ(GameLobby::Instance, nullptr);
}

TEST_F(LobbyFlowTest, AScreenOpensFromItsTabAndItsCloseButtonBringsTheMainViewBack) {
    engine::Prefs::SetInt("stat_tutorialPassed", 1);  // the first visit hides the way back
    EnterLobby();
    std::vector<GameLobby::State> states;
    GameLobby::event_StateChanged.Add([&](GameLobby::State s) { states.push_back(s); });
    ASSERT_TRUE(Click(LobbyNames::kPathStats));
    EXPECT_TRUE(Shown("LobbyUI/Screens/StatsScreen"));
    EXPECT_FALSE(Shown(LobbyNames::kPathTopPanel));
    EXPECT_FALSE(Shown(LobbyNames::kPathTabs));
    EXPECT_FALSE(lobby()->playerControl()->gameObject().activeSelf());
    ASSERT_TRUE(Click("LobbyUI/Screens/StatsScreen/TopBar/BtnBack"));
    // The main view is checked some frames after the tap, so the screen has time to finish
    // closing.
    Frames(20);
    EXPECT_TRUE(Shown(LobbyNames::kPathTabs));
    EXPECT_TRUE(Shown(LobbyNames::kPathTopPanel));
    EXPECT_TRUE(lobby()->playerControl()->gameObject().activeSelf());
    // Two entries and no more: Stats on opening, Lobby on closing.
    EXPECT_EQ(states, (std::vector<GameLobby::State>{GameLobby::State::Stats, GameLobby::State::Lobby}));
}

}  // namespace
}  // namespace lobby_test
