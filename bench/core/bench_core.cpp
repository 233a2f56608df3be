// The cost of the frame loop itself: an empty frame with many live components, and with many
// routines waiting.
#include <benchmark/benchmark.h>

#include "engine/app/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"

namespace {
// Each routine waits 1000 game seconds, which is 60,000 frames of 1/60 s, so almost every measured
// frame finds it still asleep; the endless loop keeps it alive when a wait does run out.
class Ticker : public engine::Component {
public:
    int ticks = 0;
    engine::Routine Sleep() {
        for (;;) co_await engine::Wait(1000.0f);
    }

protected:
    void Update() override { ++ticks; }
};

// Scene, scheduler and clock are shared by the whole process, so a benchmark clears them on entry
// and again on exit.
void Fresh() {
    engine::SceneManager::Reset();
    engine::RoutineScheduler::Clear();
    engine::Time::Reset();
}

void BM_EmptyFrame_1000Components(benchmark::State& state) {
    Fresh();
    engine::Application app({true, 1.0f / 60.0f, 60});
    for (int i = 0; i < 1000; ++i) engine::GameObject::Create("c").AddComponent<Ticker>();
    // One untimed frame keeps first-frame work out of the loop.
    app.StepFrame(1.0f / 60.0f);
    for (auto _ : state) app.StepFrame(1.0f / 60.0f);
    Fresh();
}
BENCHMARK(BM_EmptyFrame_1000Components);

void BM_EmptyFrame_10000WaitingRoutines(benchmark::State& state) {
    Fresh();
    engine::Application app({true, 1.0f / 60.0f, 60});
    auto& host = engine::GameObject::Create("host").AddComponent<Ticker>();
    for (int i = 0; i < 10000; ++i) host.StartRoutine(host.Sleep());
    app.StepFrame(1.0f / 60.0f);
    for (auto _ : state) app.StepFrame(1.0f / 60.0f);
    // Read before Fresh empties the scheduler.
    state.counters["routines"] = static_cast<double>(engine::RoutineScheduler::Count());
    Fresh();
}
BENCHMARK(BM_EmptyFrame_10000WaitingRoutines);
}  // namespace

BENCHMARK_MAIN();
