#pragma once
// Routine: a C++20 coroutine owned by a component, the engine's way to write things that take time.
//
//   engine::Routine Blink() {
//       for (int i = 0; i < 3; ++i) { SetVisible(false); co_await engine::Wait(0.1f); SetVisible(true); }
//   }
//   StartRoutine(Blink());
//
// A started routine runs at once up to its first co_await. Waits: Wait (game time, frozen by a
// time scale of 0), WaitRealtime, NextFrame, EndOfFrame, NextFixedStep, WaitUntil, WaitWhile, and
// another Routine (co_await Child() runs the child to its end first). Frame waits resume after
// every Update, fixed-step waits after the physics step, end-of-frame waits after rendering; a
// wait set during a frame is checked from the next frame on (end-of-frame waits: this frame).
// Deactivating the owner's object or destroying the owner stops its routines.
#include <cstddef>

#include "engine/core/coroutine.hpp"
#include <functional>
#include <memory>

#include "engine/core/detail/frame_pool.hpp"

namespace engine {

class Component;

namespace detail {
enum class WaitKind { None, NextFrame, GameTime, RealTime, Until, While, EndOfFrame, FixedStep };
struct RoutineState {
    bool running = true;
};
}  // namespace detail

class Routine {
public:
    struct promise_type {
        detail::WaitKind wait = detail::WaitKind::None;
        double until = 0;
        long setFrame = 0;
        std::function<bool()> pred;
        coro::coroutine_handle<promise_type> parent;
        coro::coroutine_handle<promise_type> child;

        // Frames come from the engine's pool: a routine started every decision reuses the last
        // one's memory.
        static void* operator new(std::size_t n) { return detail::FramePool::Allocate(n); }
        static void operator delete(void* p, std::size_t n) noexcept { detail::FramePool::Free(p, n); }

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
                auto parent = h.promise().parent;
                if (parent) {
                    parent.promise().child = nullptr;
                    return parent;
                }
                return coro::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(o._h) { o._h = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            _h = o._h;
            o._h = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool valid() const { return static_cast<bool>(_h); }
    bool done() const { return !_h || _h.done(); }
    Handle release() {
        Handle h = _h;
        _h = nullptr;
        return h;
    }

    // co_await another routine: runs it to its end before going on.
    bool await_ready() const noexcept { return !_h || _h.done(); }
    coro::coroutine_handle<> await_suspend(Handle parent) noexcept {
        parent.promise().child = _h;
        _h.promise().parent = parent;
        return _h;
    }
    void await_resume() const noexcept {}

private:
    void Destroy() {
        if (_h) _h.destroy();
        _h = nullptr;
    }
    Handle _h;
};

// Says whether a started routine still runs.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> s) : _s(std::move(s)) {}
    bool IsRunning() const { return _s && _s->running; }
    explicit operator bool() const { return IsRunning(); }
    const std::shared_ptr<detail::RoutineState>& state() const { return _s; }

private:
    std::shared_ptr<detail::RoutineState> _s;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> pred;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

detail::WaitAwaiter Wait(float seconds);          // game time
detail::WaitAwaiter WaitRealtime(float seconds);  // real time, ignores the time scale
detail::WaitAwaiter NextFrame();
detail::WaitAwaiter EndOfFrame();
detail::WaitAwaiter NextFixedStep();
detail::WaitAwaiter WaitUntil(std::function<bool()> pred);
detail::WaitAwaiter WaitWhile(std::function<bool()> pred);

// The scheduler behind StartRoutine. The frame loop drives it; components use StartRoutine.
class RoutineScheduler {
public:
    static RoutineHandle Start(Component* owner, Routine routine);
    static void Stop(const RoutineHandle& handle);
    static void StopAll(const Component* owner);
    enum class Phase { Frame, FixedStep, EndOfFrame };
    static void Resume(Phase phase);
    static std::size_t Count();  // live routines
    static void Clear();         // drops every routine (tests, shutdown)
};

}  // namespace engine
