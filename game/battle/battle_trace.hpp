#pragma once
// The battle's lines in the trace (--trace): who fights where, what the hub reports, and how it
// ended. Nothing is built or recorded while no trace is open.
namespace gameplay {

class GamePlay;

struct BattleTrace {
    static void BattleStart(GamePlay& battle, int stageType);
    static void GameOver(GamePlay& battle, bool win, int rankPoints, int coins, float length);
    // Subscribes to the battle event hub for this battle (the hub is cleared when a battle goes).
    static void FollowHub();
};

}  // namespace gameplay
