/*
 * Drives the program one frame at a time and calls registered systems at set points in it. Run
 * measures or fixes the frame time and hands it to StepFrame, which updates the clock before
 * anything that reads it, then steps the runtime, routines and systems in turn. The systems list
 * is kept sorted by order() and does not own its entries.
 */
#include "engine/app/application.hpp"

#include <algorithm>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/log.hpp"
#include "engine/core/main_thread.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/detail/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"

namespace engine {
namespace {
Application* g_instance = nullptr;
}

Application::Application(Options options) : _options(options), _start(std::chrono::steady_clock::now()) {
    g_instance = this;
    MainThread::BindToThisThread();
    Time::SetTargetFrameRate(options.targetFrameRate);
}

Application::~Application() {
    Shutdown();
    // A newer Application may have replaced this one, and its pointer must survive.
    if (g_instance == this) g_instance = nullptr;
}

void Application::Shutdown() {
    // The list is moved out first, so a system may add or remove systems in OnShutdown without
    // disturbing this walk, and the destructor does not notify the same entries again.
    auto systems = std::move(_systems);
    _systems.clear();
    for (System* s : systems) s->OnShutdown();
}

Application* Application::Instance() { return g_instance; }

void Application::AddSystem(System& system) {
    _systems.push_back(&system);
    // The stable sort keeps systems of equal order in the order they were added.
    std::stable_sort(_systems.begin(), _systems.end(), [](System* a, System* b) { return a->order() < b->order(); });
}
void Application::RemoveSystem(System& system) { std::erase(_systems, &system); }

void Application::StepFrame(float dt) {
    if (_options.stepped)
        _realtime += dt;
    else
        _realtime = std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    Time::BeginFrame(dt, _realtime);
    onFrameStart.Raise();
    MainThread::Drain();
    for (System* s : _systems) s->OnFrameBegin();
    Runtime::RunPendingStarts();

    _fixedAccumulator += Time::deltaTime();
    const float fdt = Time::kFixedDeltaTime;
    // Unspent time carries over: with a 0.02 step and 0.016 frames, the first frame runs no step
    // and the second runs one, keeping 0.012. The small tolerance stops rounding from postponing a
    // step that is due.
    while (_fixedAccumulator >= fdt - 1e-6f) {
        _fixedAccumulator -= fdt;
        Time::BeginFixedStep();
        Runtime::FixedUpdate();
        for (System* s : _systems) s->OnFixedStep(fdt);
        RoutineScheduler::Resume(RoutineScheduler::Phase::FixedStep);
        Time::EndFixedStep();
    }

    // Catches starts queued during the fixed steps, before Update runs.
    Runtime::RunPendingStarts();
    Runtime::Update();
    RoutineScheduler::Resume(RoutineScheduler::Phase::Frame);
    Runtime::LateUpdate();
    for (System* s : _systems) s->OnLateFrame();
    for (System* s : _systems) s->OnRender();
    RoutineScheduler::Resume(RoutineScheduler::Phase::EndOfFrame);
    Runtime::ProcessDestroys();
    SceneManager::ProcessLoads();
    for (System* s : _systems) s->OnFrameEnd();
}

#ifdef __EMSCRIPTEN__
// A page must hand control back to the browser between frames: the browser calls one frame per
// animation frame (its display's rate), and Run never returns. It leaves for the browser by
// unwinding without destructors, so the caller's objects stay where they are (app/main.cpp keeps
// that stack from being handed back).
int Application::Run() {
    // The callback must be a plain function pointer, so the lambda cannot capture; the time lives
    // in a static and the application arrives as the argument.
    static std::chrono::steady_clock::time_point last;
    last = std::chrono::steady_clock::now();
    emscripten_set_main_loop_arg(
        [](void* self) {
            auto& app = *static_cast<Application*>(self);
            auto now = std::chrono::steady_clock::now();
            float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            app.StepFrame(app._options.stepped ? app._options.steppedDt : dt);
            if (app._quit) emscripten_cancel_main_loop();
        },
        this, 0, 1);
    return _exitCode;
}
#else
int Application::Run() {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (!_quit) {
        if (_options.stepped) {
            StepFrame(_options.steppedDt);
            continue;
        }
        auto now = clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        StepFrame(dt);
        int fps = Time::targetFrameRate();
        if (fps > 0) {
            // Counted from the frame's start, so work is included: at 60 fps, 5 ms of work leaves
            // about 11.7 ms of sleep. A late frame does not sleep.
            auto frameEnd = now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(frameEnd);
        }
    }
    return _exitCode;
}
#endif

void Application::Quit(int exitCode) {
    // Only a flag: a frame in progress still runs to its end.
    _quit = true;
    _exitCode = exitCode;
}

void Application::SetPaused(bool paused) {
    // Repeated calls with the same state notify nobody.
    if (paused == _paused) return;
    _paused = paused;
    Runtime::SendApplicationPause(paused);
    onApplicationPause.Raise(paused);
}

}  // namespace engine
