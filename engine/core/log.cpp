/*
 * Takes each line through one path: the level filter, the length cut, the per-level count, then
 * console and file under a mutex, and last the listeners with the mutex released. All state sits
 * in one function-local LogState shared by the static methods. The level and the counts are
 * atomics, read without the mutex; the file, its path and size, the flush time and the console
 * switch change only while it is held. File output is buffered by the stream, so what is on disk
 * depends on the flush rules in WriteLine, Flush and FlushIfDue.
 */
#include "engine/core/log.hpp"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <system_error>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    std::ofstream file;
    std::filesystem::path path;
    // A running estimate, seeded from the real size in SetFile and raised per line, so the size
    // check needs no file system call.
    std::uintmax_t fileBytes = 0;
    std::chrono::steady_clock::time_point lastFlush;
    bool console = true;
    std::atomic<int> minLevel{0};
    // Indexed by the numeric value of LogLevel, so a new level needs a larger array here.
    std::atomic<int> counts[3] = {0, 0, 0};
    Event<LogLevel, std::string_view> onLine;
};
// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState s;
    return s;
}
// Longer lines are cut at a character boundary and marked, so one huge value cannot stall the
// on-screen log or swell the file.
std::string_view Cut(std::string_view text, std::string& storage) {
    // The usual case copies nothing. Past this check text[kMaxLineLength] exists, so the loop
    // below may read it.
    if (text.size() <= Log::kMaxLineLength) return text;
    std::size_t end = Log::kMaxLineLength;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // not inside a UTF-8 character
    // The returned view points into storage, which the caller must keep alive as long as it uses
    // the view. For 2500 bytes with a three-byte character starting at 1999, end steps from 2000
    // to 1999 and the mark says 501 more bytes.
    storage.assign(text.substr(0, end));
    storage += fmt::format(" [cut: {} more bytes]", text.size() - end);
    return storage;
}

// The file moves to "<name>.1" (replacing an older one) once it passes the limit, so a long-lived
// install keeps the latest few megabytes, not everything since the first start.
void RotateIfFull(LogState& s) {
    if (s.fileBytes < Log::kMaxFileBytes || s.path.empty()) return;
    // Closed before the rename, as some platforms refuse to rename an open file; closing also
    // writes out what is still buffered.
    s.file.close();
    std::filesystem::path old = s.path;
    old += ".1";
    std::error_code ec;
    std::filesystem::rename(s.path, old, ec);
    // If the rename failed the old content is still at this path, so it is appended to rather than
    // wiped. The size restarts at 0 either way, which puts the next attempt another kMaxFileBytes
    // later.
    s.file.open(s.path, ec ? std::ios::app : std::ios::trunc);
    s.fileBytes = 0;
}
}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only by a value outside the enum.
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) { WriteLine(level, text, true); }
void Log::WriteLocal(LogLevel level, std::string_view text) { WriteLine(level, text, false); }

void Log::WriteLine(LogLevel level, std::string_view text, bool toListeners) {
    auto& s = State();
    // Dropped lines return before the count, so Count covers only lines that passed the level.
    if (static_cast<int>(level) < s.minLevel.load()) return;
    std::string cut;
    // May point text into cut, which therefore lives until the listeners have run.
    text = Cut(text, cut);
    s.counts[static_cast<int>(level)]++;
    {
        std::lock_guard lock(s.mutex);
        if (s.console) {
            FILE* out = level == LogLevel::Info ? stdout : stderr;
            // The precision argument is needed because a string_view has no terminating zero.
            if (level == LogLevel::Info)
                std::fprintf(out, "%.*s\n", static_cast<int>(text.size()), text.data());
            else
                std::fprintf(out, "%s: %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
        }
        if (s.file.is_open()) {
            s.file << ToString(level) << ' ' << text << '\n';
            // 9 is the longest overhead, "warning" plus a space and a newline; an info line adds
            // only 6, so the estimate runs slightly high.
            s.fileBytes += text.size() + 9;
            // A killed run keeps what led to it: problems at once, the rest within a second.
            const auto now = std::chrono::steady_clock::now();
            if (level != LogLevel::Info || now - s.lastFlush >= std::chrono::seconds(1)) {
                s.file.flush();
                s.lastFlush = now;
            }
            RotateIfFull(s);
        }
    }
    // Raised after the lock is released: the mutex is not recursive, so a listener that logs would
    // otherwise deadlock. The view may refer to the local cut string, so a listener that keeps the
    // text must copy it.
    if (toListeners) s.onLine.Raise(level, text);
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
    s.path = path;
    s.fileBytes = 0;
    if (path.empty()) return true;
    std::error_code ec;
    s.fileBytes = std::filesystem::file_size(path, ec);
    // On failure, such as a file that does not exist yet, file_size returns the largest value,
    // which would trigger a rotation on the first line.
    if (ec) s.fileBytes = 0;
    // Earlier content is kept. A file already past the limit is rotated after the next line
    // written to it.
    s.file.open(path, std::ios::app);
    if (!s.file.is_open()) {
        s.path.clear();
        // Printed directly, because Log::Error would lock the mutex already held here.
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
    s.lastFlush = std::chrono::steady_clock::now();
}

void Log::FlushIfDue() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    const auto now = std::chrono::steady_clock::now();
    // Shares lastFlush with WriteLine, so a recent flush there also postpones this one, including
    // the flush of stdout.
    if (now - s.lastFlush < std::chrono::seconds(1)) return;
    std::fflush(stdout);
    if (s.file.is_open()) s.file.flush();
    s.lastFlush = now;
}

Event<LogLevel, std::string_view>& Log::onLine() { return State().onLine; }
int Log::Count(LogLevel level) { return State().counts[static_cast<int>(level)].load(); }
void Log::ResetCounts() {
    for (auto& c : State().counts) c = 0;
}

}  // namespace engine
