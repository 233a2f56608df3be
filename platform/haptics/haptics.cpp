/*
 * Takes the place of a motor by counting, logging, tracing and raising each pulse.
 */
#include "platform/haptics/haptics.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/io/trace.hpp"

namespace platform::haptics {

void RecordedHaptics::Vibrate(int milliseconds) {
    // A request for 9000 becomes 5000; -20 becomes 0 and still counts as a pulse.
    milliseconds = std::clamp(milliseconds, 0, 5000);
    ++_pulses;
    _total += milliseconds;
    engine::Log::Info("[haptics] pulse {} ms", milliseconds);
    if (engine::Trace::enabled()) engine::Trace::Record("haptics", {{"ms", milliseconds}});
    onPulse.Raise(milliseconds);
}

}  // namespace platform::haptics
