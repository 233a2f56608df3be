#pragma once
// What the arena needs to know about the coming battle. The battle controller answers for its own
// battle (league and tutorial flag, through the stage's view of the battle); an arena built
// without a battle controller gets `WithoutBattle()`, the defaults below unless a test set its own.

namespace gameplay {

struct StageSettings {
    int play_league = 1;
    bool isTutorial = false;

    static StageSettings Current();
    static StageSettings& WithoutBattle();
    // Hazards multiply their damage by the league; a league below 1 would heal or do nothing.
    static int DamageLeague();
};

}  // namespace gameplay
