/*
 * Finds a league's option list by surface and facing, then draws one option from such a list in
 * proportion to its weight.
 */
#include "game/stage/league_hazards.hpp"

#include "engine/core/random.hpp"

namespace gameplay {

const HazardChoice& LeagueHazards::Choice(bool onGround, bool upDown) const {
    if (onGround) return upDown ? groundUpDown : groundLeftRight;
    return upDown ? platformUpDown : platformLeftRight;
}

const HazardOption* LeagueHazards::Pick(const HazardChoice& choice) {
    if (choice.empty()) return nullptr;
    if (choice.size() == 1) return &choice.front();
    int total = 0;
    for (const HazardOption& option : choice) total += option.weight;
    // With weights 1 and 3 the draw is 0 to 3: 0 takes the first option, 1 to 3 the second.
    int draw = engine::Random::Range(0, total);
    for (const HazardOption& option : choice) {
        if (draw < option.weight) return &option;
        draw -= option.weight;
    }
    return &choice.back();
}

}  // namespace gameplay
