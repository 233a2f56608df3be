#pragma once
// The frame loop. One frame, in this order:
//   main-thread queue; input (systems' OnFrameBegin); pending Starts;
//   fixed steps (each: every FixedUpdate, the physics step with its callbacks, fixed-step waits);
//   pending Starts; every Update; frame waits; every LateUpdate; systems' OnLateFrame; rendering;
//   end-of-frame waits; deferred destroys; completion of scene loads; systems' OnFrameEnd.
// Real-time runs pace themselves to the target frame rate; stepped runs (--fast, tests) advance a
// fixed amount per frame and never sleep, with real time advancing by the same steps.
#include <chrono>
#include <functional>
#include <vector>

#include "engine/app/system.hpp"
#include "engine/core/event.hpp"

namespace engine {

class Application {
public:
    struct Options {
        bool stepped = false;      // fast mode: no sleeping, fixed frame time
        float steppedDt = 1.0f / 60.0f;
        int targetFrameRate = 60;
    };

    explicit Application(Options options);
    ~Application();
    static Application* Instance();

    // Systems are not owned; they must outlive the application or leave through Shutdown or
    // RemoveSystem before they go.
    void AddSystem(System& system);
    void RemoveSystem(System& system);
    // Tells every system the run is over and forgets them all.
    void Shutdown();

    // One frame of `dt` unscaled seconds.
    void StepFrame(float dt);
    // Runs frames until Quit; returns the exit code.
    int Run();
    void Quit(int exitCode = 0);
    bool quitRequested() const { return _quit; }
    int exitCode() const { return _exitCode; }

    // The application lost (true) or regained (false) the foreground.
    void SetPaused(bool paused);
    bool paused() const { return _paused; }

    double realtime() const { return _realtime; }
    bool stepped() const { return _options.stepped; }

    // Runs once per frame before anything else (the script player, watchdogs).
    Event<> onFrameStart;
    Event<bool> onApplicationPause;

private:
    Options _options;
    std::vector<System*> _systems;
    float _fixedAccumulator = 0;
    double _realtime = 0;
    bool _quit = false;
    int _exitCode = 0;
    bool _paused = false;
    std::chrono::steady_clock::time_point _start;
};

}  // namespace engine
