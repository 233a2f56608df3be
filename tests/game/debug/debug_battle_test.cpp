// The debug panel's battle section against a real battle: shown exactly while it runs, and its
// shortcuts end it or protect the player.
#include <gtest/gtest.h>

#include "engine/io/prefs.hpp"
#include "game/debug/debug_actions.hpp"
#include "game/debug/game_debug.hpp"
#include "tests/game/battle/battle_fixture.hpp"

namespace {
using orvane::debug::GameDebug;

class DebugBattleTest : public battle_test::BattleTest {};

TEST_F(DebugBattleTest, TheBattleSectionShowsWhileTheBattleRunsAndWinEndsIt) {
    Battle(2);
    GameDebug& d = GameDebug::Create();
    Load();
    d.OpenDebugWindow();
    Frames(1);
    EXPECT_FALSE(d._debugGamePlayWindow->activeSelf());  // set-up: not running yet
    ASSERT_TRUE(RunUntil([] { return battle() && battle()->isPlay(); }, 10));
    Frames(1);
    EXPECT_TRUE(d._debugGamePlayWindow->activeSelf());

    std::string why;
    ASSERT_TRUE(orvane::debug::RunDebugAction("god", {}, why)) << why;
    EXPECT_TRUE(fighter(0)->state().isGod);
    ASSERT_TRUE(orvane::debug::RunDebugAction("win", {}, why)) << why;
    EXPECT_TRUE(battle()->isGameOver());
    EXPECT_TRUE(battle()->isPlayerWin());
    Frames(1);
    EXPECT_FALSE(d._debugGamePlayWindow->activeSelf());
    EXPECT_FALSE(orvane::debug::RunDebugAction("lose", {}, why));  // over: nothing to end
    EXPECT_EQ(why, "no battle is running");
}

}  // namespace
