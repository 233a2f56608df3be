// The payout rules as plain numbers.
#include <gtest/gtest.h>

#include "game/battle/battle_reward.hpp"

namespace {

using gameplay::BattleReward;

// The win rows add three whole-number parts: 600 over the playtime, the damage over 25 (50 in the
// league 10 row), and 3 for each life left. For the worked example that is 600/60 = 10, 300/25 =
// 12 and 2 * 3 = 6, so 28. Fractions are dropped: 600/45 gives 13 and 99/25 gives 3. A loss
// ignores time and damage and costs 5 for each opponent left; fightersLeft includes the player, so
// 3 means two opponents and -10.
TEST(BattleReward, RankPointsOfWinsAndLosses) {
    struct Case {
        const char* what;
        bool won;
        float playtime, damage;
        int league, lives, fightersLeft;
        int points;
    } cases[] = {
        {"the worked example: 60 s, league 3, 300 damage, 2 lives", true, 60, 300, 3, 2, 1, 28},
        {"45 s gives 13 for time", true, 45, 0, 1, 0, 1, 13},
        {"league 5 divides damage by 25", true, 60, 250, 5, 1, 1, 10 + 10 + 3},
        {"league 10 divides damage by 50", true, 60, 250, 10, 1, 1, 10 + 5 + 3},
        {"league 4 still divides by 25", true, 60, 99, 4, 3, 1, 10 + 3 + 9},
        {"a loss with two opponents left", false, 60, 500, 3, 0, 3, -10},
        {"a loss with all three left", false, 10, 0, 1, 0, 4, -15},
        {"a loss with one left", false, 30, 0, 1, 0, 2, -5},
        {"a battle over at once counts one frame, not infinity", true, 0, 0, 1, 3, 1, 36000 + 9},
    };
    for (auto& c : cases)
        EXPECT_EQ(BattleReward::RankPoints(c.won, c.playtime, c.damage, c.league, c.lives, c.fightersLeft), c.points)
            << c.what;
}

// A win pays 100 plus twice the combo plus twice the rank points, and a loss adds its negative
// rank points only once: 100 - 10 = 90. The floor of 50 applies before the league multiplies, so
// -200 points in league 9 give 50 * 9 = 450.
TEST(BattleReward, CoinsAreTimesTheLeagueAndALossNeverPaysBelowFiftyTimesIt) {
    struct Case {
        const char* what;
        bool won;
        int combo, points, league;
        int coins;
    } cases[] = {
        {"the worked example's win", true, 4, 28, 3, (100 + 8 + 56) * 3},
        {"a ranked loss counts its rank points", false, 0, -10, 1, 90},
        {"free play: no rank points", false, 3, 0, 7, 106 * 7},
        {"a loss below 50 is held at 50", false, 0, -80, 1, 50},
        {"the floor is 50 times the league", false, 0, -200, 9, 50 * 9},
        {"exactly 50 stays", false, 0, -50, 2, 100},
    };
    for (auto& c : cases) EXPECT_EQ(BattleReward::Coins(c.won, c.combo, c.points, c.league), c.coins) << c.what;
}

}  // namespace
