// The reminders file: any contents give a working service whose ids stay unique.
#include <cstddef>
#include <cstdint>
#include <set>

#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "fuzz_file_support.hpp"
#include "platform/notifications/local/file_notifications.hpp"

// Loads the input as a saved reminders file, schedules three more, and traps if a new id is not
// positive or already taken. A second service on the same folder must then load as many reminders
// as there are distinct ids.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Log::SetConsole(false), true);
    (void)quiet;
    fuzz::WriteInput(platform::notifications::FileNotifications::kFileName, data, size);
    platform::notifications::FileNotifications n(fuzz::Folder());
    std::set<int> ids;
    for (const auto& p : n.pending()) ids.insert(p.id);
    for (int i = 0; i < 3; ++i) {
        int id = n.Schedule({"", "back soon", engine::Clock::Now().AddDays(1), ""});
        if (id <= 0 || !ids.insert(id).second) __builtin_trap();
    }
    platform::notifications::FileNotifications again(fuzz::Folder());
    // The set drops duplicates, so a repeated id kept from the input makes the counts differ.
    if (again.pending().size() != ids.size()) __builtin_trap();
    return 0;
}
