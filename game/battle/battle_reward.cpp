/*
 * Works out rank points first and then coins from them, with no state, so equal inputs give equal
 * pay. Leagues outside 1 to 10 are clamped.
 */
#include "game/battle/battle_reward.hpp"

#include <algorithm>
#include <cmath>

namespace gameplay {

namespace {
int LeagueOf(int league) { return std::clamp(league, 1, 10); }
}  // namespace

int BattleReward::TimeBonus(float playtime) {
    const float t = std::max(playtime, kShortestBattle);
    return static_cast<int>(600.0f / t);
}

int BattleReward::RankPoints(bool won, float playtime, float totalDamageDealt, int league, int livesLeft,
                             int fightersLeft) {
    // With three fighters left, a loss gives 5 - 15 = -10.
    if (!won) return 5 - 5 * fightersLeft;
    const int l = LeagueOf(league);
    // A win in 60 s with 250 damage, league 6 and 2 lives gives 10 + 250 / 30 + 6 = 24.3, so 24.
    const float c = l < 5 ? 25.0f : 5.0f * static_cast<float>(l);
    const double points = static_cast<double>(TimeBonus(playtime)) + std::max(totalDamageDealt, 0.0f) / c +
                          3.0 * std::max(livesLeft, 0);
    return static_cast<int>(std::trunc(std::min(points, 1e6)));
}

int BattleReward::Coins(bool won, int maxCombo, int rankPoints, int league) {
    int coins = 100 + 2 * std::max(maxCombo, 0);
    if (won) {
        coins += 2 * rankPoints;
    } else {
        coins += rankPoints;
        // The floor comes before the league factor: 40 becomes 50, which league 3 turns into 150.
        if (coins < 50) coins = 50;
    }
    return coins * LeagueOf(league);
}

}  // namespace gameplay
