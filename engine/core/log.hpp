#pragma once
// The engine log: ordinary, warning and error lines, to the console, to a file in the data folder
// and to whoever listens (the trace writer, the on-screen log).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/event.hpp"

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

const char* ToString(LogLevel level);  // "info", "warning", "error"

class Log {
public:
    static constexpr std::size_t kMaxLineLength = 2000;        // longer lines are cut and marked
    static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;  // then the file starts over (see SetFile)

    static void Write(LogLevel level, std::string_view text);
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }

    // A line about this machine or this run's wall clock (a duration, a folder), for the console
    // and the log file only: listeners, the trace among them, never see it, so traces of two runs
    // of the same game can match.
    static void WriteLocal(LogLevel level, std::string_view text);
    template <class... A>
    static void InfoLocal(fmt::format_string<A...> f, A&&... a) { WriteLocal(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }

    // Lines below this level are dropped everywhere (console, file and listeners).
    static void SetMinLevel(LogLevel level);
    static LogLevel minLevel();
    static void SetConsole(bool on);
    // Appends every line to this file from now on; an empty path closes it. Returns false (and says
    // so on the console) when the file cannot be opened. Warnings and errors reach the disk at once,
    // other lines within a second of the next write or FlushIfDue; past kMaxFileBytes the file is
    // kept as "<name>.1" and a new one begins.
    static bool SetFile(const std::filesystem::path& path);
    static void Flush();
    // Flushes when the last flush is a second old or more; the frame loop calls it.
    static void FlushIfDue();

    // Raised on the main thread for every line that passes the level. Lines written from another
    // thread are delivered to listeners as they come, so listeners must be thread-safe or filter.
    static Event<LogLevel, std::string_view>& onLine();

    // Counts per level since start (or since ResetCounts), handy for tests.
    static int Count(LogLevel level);
    static void ResetCounts();

private:
    static void WriteLine(LogLevel level, std::string_view text, bool toListeners);
};

}  // namespace engine
