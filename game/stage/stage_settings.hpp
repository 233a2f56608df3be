#pragma once
// What the arena needs to know about the coming battle. The battle scene points `source` at the
// battle parameters (league and tutorial flag); without a source the defaults below hold, which is
// what a scene without a battle (and a test that sets its own source) gets.
#include <functional>

namespace gameplay {

struct StageSettings {
    int play_league = 1;
    bool isTutorial = false;

    static inline std::function<StageSettings()> source;
    static StageSettings Current() { return source ? source() : StageSettings{}; }
    // Hazards multiply their damage by the league; a league below 1 would heal or do nothing.
    static int DamageLeague();
};

}  // namespace gameplay
