/*
 * Turns engine events into JSON records, appended to a file one per line and handed to listeners
 * on the main thread. Open hooks handlers to log lines, scene loads and prefs writes, each of
 * which ends in Record; Close unhooks them before it closes the stream. All functions share one
 * state object, where an atomic flag gives a cheap early exit and the mutex covers writing and
 * flushing.
 */
#include "engine/io/trace.hpp"

#include <atomic>
#include <cstdio>
#include <chrono>
#include <fstream>
#include <mutex>

#include "engine/core/log.hpp"
#include "engine/core/main_thread.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/io/prefs.hpp"

namespace engine {
namespace {
// The mutex guards the stream and lastFlush; open is atomic so that it can be tested without the
// lock.
struct TraceState {
    std::mutex mutex;
    std::ofstream out;
    std::atomic<bool> open{false};
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point lastFlush;
    Event<LogLevel, std::string_view>::Token logToken = 0;
    Event<Scene&>::Token sceneToken = 0;
    Event<std::string_view, const PrefValue&>::Token prefsToken = 0;
    bool inLog = false;  // a failing write must not log about itself forever
    Event<const nlohmann::json&> onRecord;
};
// Built on first use, so a call made during static initialisation still finds it constructed.
TraceState& S() {
    static TraceState s;
    return s;
}

// Numbers stay JSON numbers; a value that is neither int nor float has to be a string, or std::get
// throws.
nlohmann::json ToJson(const PrefValue& v) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) return *f;
    return std::get<std::string>(v);
}
}  // namespace

bool Trace::Open(const std::filesystem::path& file) {
    // A trace still open is ended first, which takes its handlers off; otherwise each event would
    // be recorded twice.
    Close();
    auto& s = S();
    {
        std::lock_guard lock(s.mutex);
        s.out.open(file, std::ios::trunc);
        if (!s.out.is_open()) {
            Log::Error("cannot open the trace file {}", file.string());
            return false;
        }
        s.start = s.lastFlush = std::chrono::steady_clock::now();
        s.open = true;
    }
    // Reached only once the file is open, so a failed Open adds no handlers.
    s.logToken = Log::onLine().Add([](LogLevel level, std::string_view text) {
        Record("log", {{"level", ToString(level)}, {"text", text}});
    });
    s.sceneToken = SceneManager::sceneLoaded.Add([](Scene& scene) { Record("scene", {{"name", scene.name()}}); });
    s.prefsToken = Prefs::onWrite.Add([](std::string_view key, const PrefValue& value) {
        Record("prefs", {{"key", key}, {"value", ToJson(value)}});
    });
    return true;
}

void Trace::Close() {
    auto& s = S();
    if (!s.open) return;
    Log::onLine().Remove(s.logToken);
    SceneManager::sceneLoaded.Remove(s.sceneToken);
    Prefs::onWrite.Remove(s.prefsToken);
    std::lock_guard lock(s.mutex);
    s.open = false;
    s.out.flush();
    s.out.close();
}

bool Trace::enabled() { return S().open.load(std::memory_order_relaxed) || !S().onRecord.empty(); }
Event<const nlohmann::json&>& Trace::onRecord() { return S().onRecord; }

void Trace::Record(std::string_view type, nlohmann::json fields) {
    auto& s = S();
    const bool toFile = s.open.load(std::memory_order_relaxed);
    // Records made on other threads go to the file only; listeners are called on the main thread
    // alone.
    const bool toListeners = !s.onRecord.empty() && MainThread::IsMainThread();
    if (!toFile && !toListeners) return;
    nlohmann::json line = nlohmann::json::object();
    line["type"] = type;
    line["frame"] = Time::frameCount();
    line["t"] = Time::time();
    // The start time is set by Open, so a record made for listeners alone carries 0.
    line["rt"] = toFile ? std::chrono::duration<double>(std::chrono::steady_clock::now() - s.start).count() : 0.0;
    // Fields that are not an object are dropped, and a field named like a common one, such as
    // "frame", replaces it.
    if (fields.is_object())
        for (auto& [k, v] : fields.items()) line[k] = std::move(v);
    // Raised before the mutex is taken, so a listener may itself call Record or Flush without
    // deadlocking.
    if (toListeners) s.onRecord.Raise(line);
    if (!toFile) return;
    // Indent -1 keeps the record on one line, and invalid UTF-8 is replaced instead of throwing.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::lock_guard lock(s.mutex);
    // The flag was read without the lock, so Close may have closed the stream since then.
    if (!s.out.is_open()) return;
    s.out << text << '\n';
    // A killed run keeps its trace up to the last second.
    if (const auto now = std::chrono::steady_clock::now(); now - s.lastFlush >= std::chrono::seconds(1)) {
        s.out.flush();
        s.lastFlush = now;
    }
    if (!s.out && !s.inLog) {
        s.inLog = true;
        s.open = false;
        std::fprintf(stderr, "error: the trace file could not be written; tracing stops\n");
    }
}

void Trace::Flush() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (s.out.is_open()) s.out.flush();
    s.lastFlush = std::chrono::steady_clock::now();
}

void Trace::FlushIfDue() {
    auto& s = S();
    if (!s.open.load(std::memory_order_relaxed)) return;
    std::lock_guard lock(s.mutex);
    const auto now = std::chrono::steady_clock::now();
    // With the last flush 0.4 s ago this returns; at 1 s or more it flushes and restarts the
    // interval.
    if (now - s.lastFlush < std::chrono::seconds(1) || !s.out.is_open()) return;
    s.out.flush();
    s.lastFlush = now;
}

}  // namespace engine
