#pragma once
// One league's row of the hazard table: which hazards may go on the ground and on platforms,
// separately for the faces that point up or down and those that point left or right, and which
// arena-wide hazard (wind) comes with some of its battles.
#include <string>
#include <vector>

namespace gameplay {

struct HazardOption {
    std::string hazard;  // a registered hazard's name
    int weight = 1;
};
using HazardChoice = std::vector<HazardOption>;

struct LeagueHazards {
    HazardChoice groundUpDown;
    HazardChoice groundLeftRight;
    HazardChoice platformUpDown;
    HazardChoice platformLeftRight;
    std::string ambient;       // an arena-wide hazard, empty for none
    float ambientChance = 0;   // the share of battles it comes with

    const HazardChoice& Choice(bool onGround, bool upDown) const;
    // One option by weight. An empty choice gives none and a single option is taken as it is,
    // neither drawing a random number; otherwise one whole number below the total weight is drawn.
    static const HazardOption* Pick(const HazardChoice& choice);
};

}  // namespace gameplay
