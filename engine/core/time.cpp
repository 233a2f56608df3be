#include "engine/core/time.hpp"

#include <algorithm>

namespace engine {
namespace {
struct TimeState {
    float dt = 0, unscaledDt = 0, time = 0, fixedTime = 0, unscaledTime = 0, scale = 1;
    double realtime = 0;
    long frame = 0;
    int target = 60;
    bool inFixed = false;
};
TimeState g;
}  // namespace

float Time::deltaTime() { return g.inFixed ? kFixedDeltaTime : g.dt; }
float Time::unscaledDeltaTime() { return g.inFixed ? kFixedDeltaTime : g.unscaledDt; }
float Time::time() { return g.inFixed ? g.fixedTime : g.time; }
float Time::fixedTime() { return g.fixedTime; }
float Time::unscaledTime() { return g.unscaledTime; }
double Time::realtimeSinceStartup() { return g.realtime; }
float Time::timeScale() { return g.scale; }
void Time::SetTimeScale(float s) { g.scale = s > 0 ? s : 0; }
long Time::frameCount() { return g.frame; }
int Time::targetFrameRate() { return g.target; }
void Time::SetTargetFrameRate(int fps) { g.target = fps; }
bool Time::inFixedStep() { return g.inFixed; }

void Time::BeginFrame(float unscaledDt, double realtime) {
    g.unscaledDt = std::clamp(unscaledDt, 0.0f, kMaxDeltaTime);
    g.dt = g.unscaledDt * g.scale;
    g.time += g.dt;
    g.unscaledTime += g.unscaledDt;
    g.realtime = realtime;
    g.frame++;
}
void Time::BeginFixedStep() { g.inFixed = true; }
void Time::EndFixedStep() {
    g.fixedTime += kFixedDeltaTime;
    g.inFixed = false;
}
void Time::Reset() { g = TimeState{}; }

}  // namespace engine
