/*
 * Advances the shared clock that the inline getters read, once per frame and once per fixed step.
 */
#include "engine/core/time.hpp"

#include <algorithm>

namespace engine {
namespace {
detail::TimeState& g = detail::g_time;
}  // namespace

void Time::SetTimeScale(float s) { g.scale = s > 0 ? s : 0; }
void Time::SetTargetFrameRate(int fps) { g.target = fps; }

void Time::BeginFrame(float unscaledDt, double realtime) {
    // A hitch of 0.5 s counts as about 0.333 s, which at scale 0.5 adds 0.167 s of game time.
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
void Time::Reset() { g = detail::TimeState{}; }

}  // namespace engine
