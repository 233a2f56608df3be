#include "tools/sim/battle_runner.hpp"

#include <algorithm>
#include <cmath>

namespace sim {

// The opponents' levels are the league times a draw from 1..5 (attack) and 1..4 (defence); the
// Wooden league's opponents are all level 1.
int DefaultAttackLevel(int league) { return league <= 1 ? 1 : 3 * league; }
int DefaultDefenseLevel(int league) {
    return league <= 1 ? 1 : static_cast<int>(std::lround(2.5 * league));
}

}  // namespace sim
