#pragma once
// The pause between two hits of a burning trap. It belongs to the trap, not to a fighter: two
// fighters in one fire share it, so the trap hurts at most once per pause in total.
#include "engine/core/time.hpp"

namespace gameplay {

// True (and the pause restarted) when `delay` seconds of game time have passed since the last
// turn. Physics steps of 0.02 s add up to a hair under 0.1 s in float, so the comparison leaves a
// tenth of a millisecond of slack; otherwise every fifth step would miss and the rhythm would slip.
inline bool TakeDamageTurn(float& prvDmgTime, float delay) {
    const float now = engine::Time::time();
    if (now - prvDmgTime < delay - 1e-4f) return false;
    prvDmgTime = now;
    return true;
}

}  // namespace gameplay
