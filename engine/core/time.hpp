#pragma once
// Game time. timeScale scales deltaTime, the fixed steps and game-time waits; 0 freezes them while
// real time goes on. Inside FixedUpdate, deltaTime and time read the fixed step's values.
namespace engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static float time();          // game time at the start of this frame (or of this fixed step)
    static float fixedTime();
    static float unscaledTime();
    // Real time since start-up; in a stepped run (--fast, tests) it advances with the steps.
    static double realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values read as 0
    static long frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);  // <= 0 means "as fast as the display allows"
    static bool inFixedStep();

    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaxDeltaTime = 0.3333333f;

    // Driven by the frame loop.
    static void BeginFrame(float unscaledDt, double realtime);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset();  // back to the state at start-up (tests)
};

}  // namespace engine
