#include "engine/core/routine.hpp"

#include <exception>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("routine stopped by an exception: {}", e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
}

namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.wait = kind;
    p.setFrame = Time::frameCount();
    // A resume empties the promise's predicate, so a wait without one (most are) leaves it be.
    if (pred) p.pred = std::move(pred);
    switch (kind) {
        case WaitKind::GameTime: p.until = Time::time() + amount; break;
        case WaitKind::RealTime: p.until = Time::realtimeSinceStartup() + amount; break;
        default: p.until = 0; break;
    }
}
}  // namespace detail

using detail::WaitKind;

detail::WaitAwaiter Wait(float s) { return {WaitKind::GameTime, s, {}}; }
detail::WaitAwaiter WaitRealtime(float s) { return {WaitKind::RealTime, s, {}}; }
detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
detail::WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
detail::WaitAwaiter NextFixedStep() { return {WaitKind::FixedStep, 0, {}}; }
detail::WaitAwaiter WaitUntil(std::function<bool()> pred) { return {WaitKind::Until, 0, std::move(pred)}; }
detail::WaitAwaiter WaitWhile(std::function<bool()> pred) { return {WaitKind::While, 0, std::move(pred)}; }

namespace {
struct Entry {
    Component* owner;
    Routine::Handle root;
    std::shared_ptr<detail::RoutineState> state;
    bool executing = false;  // inside resume(): its frame must not be destroyed now
    bool stopRequested = false;
    // What the innermost routine waits for, copied when it suspends (only a resume changes it):
    // each phase passes over the routines that are not due without reaching into their frames.
    WaitKind wait = WaitKind::None;
    long setFrame = 0;
    double until = 0;
};
// Routines may start others while they run, which can move the entries: they are always reached
// by index, never held by reference across a resume. Compacted only when no routine runs; the
// capacity stays, so starting and ending routines allocates nothing in a steady frame.
std::vector<Entry> g_entries;
int g_resuming = 0;
bool g_anyEnded = false;  // some entry's routine is gone: Compact has work
// How many entries (ended ones too, until compacted) wait for a fixed step or for the end of the
// frame: most frames none does, and those phases then pass over no list at all.
std::size_t g_fixedWaits = 0, g_endWaits = 0;

void CountWait(WaitKind w, bool add) {
    std::size_t* n = w == WaitKind::FixedStep ? &g_fixedWaits : w == WaitKind::EndOfFrame ? &g_endWaits : nullptr;
    if (n) *n = add ? *n + 1 : *n - 1;
}

Routine::Handle Innermost(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}

void Finish(Entry& e) {
    e.state->running = false;
    if (e.executing) {
        e.stopRequested = true;  // destroyed as soon as it suspends
        return;
    }
    if (e.root) e.root.destroy();
    e.root = nullptr;
    g_anyEnded = true;
}

void Compact() {
    if (g_resuming > 0 || !g_anyEnded) return;
    std::erase_if(g_entries, [](const Entry& e) {
        if (e.root) return false;
        CountWait(e.wait, false);
        return true;
    });
    g_anyEnded = false;
}

bool Ready(const Entry& e, RoutineScheduler::Phase phase) {
    using Phase = RoutineScheduler::Phase;
    switch (e.wait) {
        case WaitKind::None: return phase == Phase::Frame;
        case WaitKind::FixedStep: return phase == Phase::FixedStep;
        case WaitKind::EndOfFrame: return phase == Phase::EndOfFrame;
        default: break;
    }
    if (phase != Phase::Frame || Time::frameCount() <= e.setFrame) return false;
    switch (e.wait) {
        case WaitKind::NextFrame: return true;
        case WaitKind::GameTime: return Time::time() >= e.until;
        case WaitKind::RealTime: return Time::realtimeSinceStartup() >= e.until;
        case WaitKind::Until: {
            const auto& pred = Innermost(e.root).promise().pred;
            return !pred || pred();
        }
        case WaitKind::While: {
            const auto& pred = Innermost(e.root).promise().pred;
            return !pred || !pred();
        }
        default: return false;
    }
}

// Resumes the innermost routine of e; false when the whole routine has ended.
bool Step(std::size_t index) {
    Routine::Handle inner = Innermost(g_entries[index].root);
    inner.promise().wait = WaitKind::None;
    inner.promise().pred = nullptr;
    g_entries[index].executing = true;
    inner.resume();
    Entry& e = g_entries[index];  // resuming may have started routines and moved the entries
    e.executing = false;
    if (e.stopRequested || e.root.done()) {
        Finish(e);
        return false;
    }
    const Routine::promise_type& waiting = Innermost(e.root).promise();
    CountWait(e.wait, false);
    e.wait = waiting.wait;
    CountWait(e.wait, true);
    e.setFrame = waiting.setFrame;
    e.until = waiting.until;
    return true;
}
}  // namespace

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    // A handle's shared state is one of the pool's smallest blocks. Room for a busy battle's
    // worth is made with the first routine the process starts (while a scene loads), so a new
    // peak of running routines in the middle of a fight takes nothing from the heap; the list of
    // running routines gets the same room.
    static const bool roomMade =
        (detail::FramePool::Reserve(detail::FramePool::kStep, 256), g_entries.reserve(256), true);
    (void)roomMade;
    auto state = std::allocate_shared<detail::RoutineState>(detail::FramePoolAllocator<detail::RoutineState>{});
    if (!routine.valid()) {
        state->running = false;
        return RoutineHandle(state);
    }
    g_entries.push_back({owner, routine.release(), state});
    std::size_t index = g_entries.size() - 1;
    ++g_resuming;
    Step(index);
    --g_resuming;
    Compact();
    return RoutineHandle(state);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (!handle.state()) return;
    for (auto& e : g_entries)
        if (e.state == handle.state() && e.root && !e.stopRequested) Finish(e);
    Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : g_entries)
        if (e.owner == owner && e.root && !e.stopRequested) Finish(e);
    Compact();
}

void RoutineScheduler::Resume(Phase phase) {
    if ((phase == Phase::FixedStep && g_fixedWaits == 0) || (phase == Phase::EndOfFrame && g_endWaits == 0)) {
        Compact();
        return;
    }
    ++g_resuming;
    const std::size_t n = g_entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!g_entries[i].root || g_entries[i].stopRequested) continue;
        if (!Ready(g_entries[i], phase)) continue;
        Step(i);
    }
    --g_resuming;
    Compact();
}

std::size_t RoutineScheduler::Count() {
    std::size_t n = 0;
    for (auto& e : g_entries) n += e.root ? 1 : 0;
    return n;
}

void RoutineScheduler::Clear() {
    for (auto& e : g_entries)
        if (e.root) Finish(e);
    g_entries.clear();
    g_fixedWaits = g_endWaits = 0;
}

}  // namespace engine
