#pragma once
// What a battle pays: the rank points of a ranked battle and the coins of any battle, as plain
// numbers so the rules can be checked without a battle.
namespace gameplay {

struct BattleReward {
    // The whole number part of 600 / playtime (a 60 s battle gives 10). A length of zero or less
    // (a battle that ended the moment it began) counts as one frame, not as infinity.
    static int TimeBonus(float playtime);
    // A win: TimeBonus + damage dealt / c + 3 per life left, c = 25 below league 5, else 5 per
    // league. A loss: -5 for every opponent still in the battle (`fightersLeft` counts the player).
    // Truncated towards zero, and held below a million so the coins stay countable.
    static int RankPoints(bool won, float playtime, float totalDamageDealt, int league, int livesLeft,
                          int fightersLeft);
    // 100 + 2 per combo; a win adds twice the rank points, a loss adds them (negative in ranked
    // battles) but never goes below 50; then times the league (1 to 10).
    static int Coins(bool won, int maxCombo, int rankPoints, int league);

    static constexpr float kShortestBattle = 1.0f / 60.0f;
};

}  // namespace gameplay
