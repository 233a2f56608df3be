#include "game/stage/stage_settings.hpp"

#include "engine/core/log.hpp"

namespace gameplay {

int StageSettings::DamageLeague() {
    const int league = Current().play_league;
    if (league >= 1) return league;
    static bool warned = false;
    if (!warned) {
        warned = true;
        engine::Log::Warning("[gameplay] stage league {} is not a league; hazards hit as in league 1", league);
    }
    return 1;
}

}  // namespace gameplay
