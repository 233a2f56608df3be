/*
 * Drives a trap's phase and looks from one endless coroutine, writing the phase before each look
 * change so that setLook already finds the new one.
 */
#include "game/stage/trap_cycle.hpp"

#include "game/stage/stage_battle.hpp"

namespace gameplay {

engine::Routine RunTrapCycle(TrapPhase& phase, TrapTimes times, std::function<void(bool, bool)> setLook) {
    phase = TrapPhase::Idle;
    setLook(false, false);
    co_await WaitForBattle();
    for (;;) {
        phase = TrapPhase::Rest;
        // This also puts out the flames of the round before.
        setLook(false, false);
        co_await engine::Wait(times.rest);
        phase = TrapPhase::Warning;
        setLook(true, false);
        co_await engine::Wait(times.warning);
        phase = TrapPhase::Burning;
        setLook(false, true);
        co_await engine::Wait(times.burning);
    }
}

}  // namespace gameplay
