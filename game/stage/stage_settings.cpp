/*
 * Answers which league and tutorial flag apply, from the current battle or else from one
 * process-wide fallback, and turns the league into a damage factor of at least 1.
 */
#include "game/stage/stage_settings.hpp"

#include "engine/core/log.hpp"
#include "game/stage/stage_battle.hpp"

namespace gameplay {

StageSettings StageSettings::Current() {
    if (const IStageBattle* battle = IStageBattle::Current()) return battle->stageSettings();
    return WithoutBattle();
}

StageSettings& StageSettings::WithoutBattle() {
    static StageSettings settings;
    return settings;
}

int StageSettings::DamageLeague() {
    const int league = Current().play_league;
    if (league >= 1) return league;
    // Kept for the whole process, so repeated hits do not fill the log.
    static bool warned = false;
    if (!warned) {
        warned = true;
        engine::Log::Warning("[gameplay] stage league {} is not a league; hazards hit as in league 1", league);
    }
    return 1;
}

}  // namespace gameplay
