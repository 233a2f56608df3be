#include "engine/core/log.hpp"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    std::ofstream file;
    bool console = true;
    std::atomic<int> minLevel{0};
    std::atomic<int> counts[3] = {0, 0, 0};
    Event<LogLevel, std::string_view> onLine;
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    if (static_cast<int>(level) < s.minLevel.load()) return;
    s.counts[static_cast<int>(level)]++;
    {
        std::lock_guard lock(s.mutex);
        if (s.console) {
            FILE* out = level == LogLevel::Info ? stdout : stderr;
            if (level == LogLevel::Info)
                std::fprintf(out, "%.*s\n", static_cast<int>(text.size()), text.data());
            else
                std::fprintf(out, "%s: %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
        }
        if (s.file.is_open()) {
            s.file << ToString(level) << ' ' << text << '\n';
        }
    }
    s.onLine.Raise(level, text);
}

void Log::SetMinLevel(LogLevel level) { State().minLevel = static_cast<int>(level); }
LogLevel Log::minLevel() { return static_cast<LogLevel>(State().minLevel.load()); }
void Log::SetConsole(bool on) {
    std::lock_guard lock(State().mutex);
    State().console = on;
}

bool Log::SetFile(const std::filesystem::path& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    s.file.open(path, std::ios::app);
    if (!s.file.is_open()) {
        std::fprintf(stderr, "error: cannot open the log file %s\n", path.string().c_str());
        return false;
    }
    return true;
}

void Log::Flush() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::fflush(stdout);
    if (s.file.is_open()) s.file.flush();
}

Event<LogLevel, std::string_view>& Log::onLine() { return State().onLine; }
int Log::Count(LogLevel level) { return State().counts[static_cast<int>(level)].load(); }
void Log::ResetCounts() {
    for (auto& c : State().counts) c = 0;
}

}  // namespace engine
