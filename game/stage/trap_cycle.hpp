#pragma once
// The rhythm the fire trap and the electrified platform share: idle until the battle runs, then
// for ever rest, warn, burn. The times are read each round, so a designer's change takes effect at
// the next one; setLook(warning, burning) switches the trap's looks and its hurting volume.
#include <functional>

#include "engine/core/routine.hpp"

namespace gameplay {

enum class TrapPhase { Idle, Rest, Warning, Burning };

struct TrapTimes {
    const float& rest;
    const float& warning;
    const float& burning;
};

// The trap owns `phase` and the times and outlives the routine (its routines stop with it).
engine::Routine RunTrapCycle(TrapPhase& phase, TrapTimes times, std::function<void(bool, bool)> setLook);

}  // namespace gameplay
