#pragma once
// The trace: one JSON object per line of what happened, for tests, bug reports and QA. Every
// record has "type", "frame", "t" (game time) and "rt" (real seconds since the trace opened);
// the rest are the record's own fields. Recording costs one branch while no trace is open.
#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/event.hpp"

namespace engine {

class Trace {
public:
    // Opens (truncates) the file and starts recording scene loads, log lines and prefs writes.
    static bool Open(const std::filesystem::path& file);
    static void Close();
    static bool enabled();
    static void Record(std::string_view type, nlohmann::json fields = nlohmann::json::object());
    static void Flush();
    // Records reach the disk within a second of being written: on the next record, or here (the
    // frame loop calls it), so a run that is killed keeps what led to it.
    static void FlushIfDue();

    // Listeners see every record (with its common fields) whether or not a file is open; the
    // script player waits on them.
    static Event<const nlohmann::json&>& onRecord();
};

}  // namespace engine
