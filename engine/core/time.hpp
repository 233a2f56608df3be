#pragma once
// Game time. timeScale scales deltaTime, the fixed steps and game-time waits; 0 freezes them while
// real time goes on. Inside FixedUpdate, deltaTime and time read the fixed step's values.
namespace engine {

namespace detail {
// The clock's state, read inline: game code asks for the time and the step a million times a
// battle. Only Time (time.cpp) writes it.
struct TimeState {
    float dt = 0, unscaledDt = 0, time = 0, fixedTime = 0, unscaledTime = 0, scale = 1;
    double realtime = 0;
    long frame = 0;
    int target = 60;
    bool inFixed = false;
};
inline TimeState g_time;
}  // namespace detail

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    static float deltaTime() { return detail::g_time.inFixed ? kFixedDeltaTime : detail::g_time.dt; }
    static float unscaledDeltaTime() { return detail::g_time.inFixed ? kFixedDeltaTime : detail::g_time.unscaledDt; }
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    // Game time at the start of this frame (or of this fixed step).
    static float time() { return detail::g_time.inFixed ? detail::g_time.fixedTime : detail::g_time.time; }
    static float fixedTime() { return detail::g_time.fixedTime; }
    static float unscaledTime() { return detail::g_time.unscaledTime; }
    // Real time since start-up; in a stepped run (--fast, tests) it advances with the steps.
    static double realtimeSinceStartup() { return detail::g_time.realtime; }
    static float timeScale() { return detail::g_time.scale; }
    static void SetTimeScale(float scale);  // negative values read as 0
    static long frameCount() { return detail::g_time.frame; }
    static int targetFrameRate() { return detail::g_time.target; }
    static void SetTargetFrameRate(int fps);  // <= 0 means "as fast as the display allows"
    static bool inFixedStep() { return detail::g_time.inFixed; }

    static constexpr float kMaxDeltaTime = 0.3333333f;

    // Driven by the frame loop.
    static void BeginFrame(float unscaledDt, double realtime);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset();  // back to the state at start-up (tests)
};

}  // namespace engine
