// The game's battle as the budgets see it, on fixed seeds:
//   BM_League10Battle   whole four-fighter league 10 battles as the simulator plays them, set-up
//                       included: simulated game seconds per CPU second (sim_speedup_x)
//   BM_SteadyFrames     frames of running battles (from 2 s after the release to the end), with no
//                       renderer: CPU per frame, of which the bare Bullet step (timed by Bullet's own
//                       tick callbacks inside the engine's step, so the same world in the same run),
//                       and heap allocations per frame
//   BM_SteadyFramesDrawn the same frames with the battle's interface, drawn by the null renderer:
//                       draw calls per frame
// Allocations are counted by replacing the global allocator (and Bullet's) in this binary only.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/world.hpp"
#include "engine/render/null/null_renderer.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/app/application.hpp"
#include "game/hud/hud_prefabs.hpp"
#include "tools/sim/game/battle_session.hpp"
#include "tools/sim/game/game_battles.hpp"

// ---- allocation counting

namespace {
std::atomic<long> g_allocs{0};
std::atomic<bool> g_counting{false};
inline void Count() {
    if (g_counting.load(std::memory_order_relaxed)) g_allocs.fetch_add(1, std::memory_order_relaxed);
}
void* Plain(std::size_t n) {
    Count();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* Aligned(std::size_t n, std::size_t align) {
    Count();
    if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}
void* BulletAligned(size_t size, int alignment) { return Aligned(size, static_cast<std::size_t>(alignment)); }
void* BulletPlain(size_t size) { return Plain(size); }
void BulletFree(void* p) { std::free(p); }
}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) { return Plain(n); }
void* operator new[](std::size_t n) { return Plain(n); }
void* operator new(std::size_t n, std::align_val_t a) { return Aligned(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return Aligned(n, static_cast<std::size_t>(a)); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {
using sim::BattleSession;

double ThreadCpu() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The game's assets, a private data folder and the battle modules, once for the process.
sim::BattleRunner& Runner() {
    static std::unique_ptr<sim::BattleRunner> runner = [] {
        std::string error;
        auto r = sim::MakeGameBattles(SB_ASSETS_DIR, error);
        if (!r) {
            engine::Log::Error("bench_battle: {}", error);
            std::abort();
        }
        btAlignedAllocSetCustomAligned(BulletAligned, BulletFree);
        btAlignedAllocSetCustom(BulletPlain, BulletFree);
        return r;
    }();
    return *runner;
}

sim::BattleSpec League10(std::uint64_t seed) {
    sim::BattleSpec s;
    s.seed = seed;
    s.league = 10;
    s.fighters = 4;
    s.capSeconds = 300;
    return s;
}

void BM_League10Battle(benchmark::State& state) {
    sim::BattleRunner& runner = Runner();
    runner.PlayLeagueBattle(League10(999));  // first-use costs (templates, sounds) out of the way
    double simulated = 0, cpu = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        const double c0 = ThreadCpu();
        sim::BattleResult r = runner.PlayLeagueBattle(League10(seed++));
        cpu += ThreadCpu() - c0;
        simulated += r.simulated;
    }
    state.counters["sim_speedup_x"] = cpu > 0 ? simulated / cpu : 0;
    state.counters["simulated_s"] = simulated;
}
BENCHMARK(BM_League10Battle)->Iterations(12)->Unit(benchmark::kMillisecond);

// Bullet's own step, timed from inside: its pre-tick and post-tick callbacks bracket the step.
struct BulletClock {
    static inline double started = 0, total = 0;
    static void Pre(btDynamicsWorld*, btScalar) { started = ThreadCpu(); }
    static void Post(btDynamicsWorld*, btScalar) { total += ThreadCpu() - started; }
    static void Install() {
        btDiscreteDynamicsWorld& w = engine::PhysicsWorld::Instance().world().bullet();
        w.setInternalTickCallback(&Pre, nullptr, true);
        w.setInternalTickCallback(&Post, nullptr, false);
    }
};

struct SteadyFigures {
    long frames = 0;
    double frameCpu = 0;
    double bulletCpu = 0;
    long allocs = 0;
    long maxAllocs = 0;
    long drawCalls = 0;
    long maxDrawCalls = 0;
};

// Plays league 10 battles from fixed seeds until `frames` steady frames have been measured.
SteadyFigures SteadyFrames(long frames, engine::NullRenderer* renderer) {
    Runner();
    SteadyFigures f;
    engine::RenderSystem render;
    for (std::uint64_t seed = 1; f.frames < frames && seed < 200; ++seed) {
        BattleSession session(seed);
        BattleSession::SetUpLeagueProfile(League10(seed));
        if (renderer) {
            engine::Renderer::Set(renderer);
            session.app().AddSystem(render);
        }
        BulletClock::Install();
        // Drawn frames show the battle as a player sees it, with its interface.
        if (renderer)
            session.Load(gameplay::BuildBattleHUD);
        else
            session.Load();
        auto running = [&] {
            BattleSession::State s = session.state();
            return s == BattleSession::State::Starting || s == BattleSession::State::Playing;
        };
        while (running() && !(session.state() == BattleSession::State::Playing &&
                              engine::Time::time() - session.releasedAt() > 2))
            session.Step(300);
        int paused = 0;
        while (running() && f.frames < frames) {
            BulletClock::total = 0;
            g_allocs = 0;
            g_counting = true;
            const double c0 = ThreadCpu();
            session.Step(300);
            const double c1 = ThreadCpu();
            g_counting = false;
            if (!running()) break;  // the frame that ended the battle is not a steady one
            // A pause (a screen waiting for a tap) or the final blow's slow motion is not a battle
            // frame; a pause nobody answers ends this battle's share.
            if (engine::Time::timeScale() < 1) {
                if (++paused > 600) break;
                continue;
            }
            paused = 0;
            f.frames += 1;
            f.frameCpu += c1 - c0;
            f.bulletCpu += BulletClock::total;
            f.allocs += g_allocs.load();
            f.maxAllocs = std::max(f.maxAllocs, g_allocs.load());
            if (renderer) {
                const int calls = renderer->lastFrameStats().drawCalls;
                f.drawCalls += calls;
                f.maxDrawCalls = std::max<long>(f.maxDrawCalls, calls);
            }
        }
        if (renderer) {
            session.app().RemoveSystem(render);
            engine::Renderer::Set(nullptr);
        }
    }
    return f;
}

void BM_SteadyFrames(benchmark::State& state) {
    SteadyFigures f;
    for (auto _ : state) f = SteadyFrames(state.range(0), nullptr);
    const double n = static_cast<double>(std::max(1L, f.frames));
    state.counters["frames"] = static_cast<double>(f.frames);
    state.counters["frame_us"] = f.frameCpu / n * 1e6;
    state.counters["bullet_step_us"] = f.bulletCpu / n * 1e6;
    state.counters["physics_overhead_x"] = f.bulletCpu > 0 ? f.frameCpu / f.bulletCpu : 0;
    state.counters["allocs_per_frame"] = static_cast<double>(f.allocs) / n;
    state.counters["max_allocs_in_a_frame"] = static_cast<double>(f.maxAllocs);
}
BENCHMARK(BM_SteadyFrames)->Arg(3000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SteadyFramesDrawn(benchmark::State& state) {
    engine::NullRenderer renderer;
    SteadyFigures f;
    for (auto _ : state) f = SteadyFrames(state.range(0), &renderer);
    const double n = static_cast<double>(std::max(1L, f.frames));
    state.counters["frames"] = static_cast<double>(f.frames);
    state.counters["frame_us"] = f.frameCpu / n * 1e6;
    state.counters["draw_calls_per_frame"] = static_cast<double>(f.drawCalls) / n;
    state.counters["max_draw_calls"] = static_cast<double>(f.maxDrawCalls);
    state.counters["allocs_per_frame"] = static_cast<double>(f.allocs) / n;
}
BENCHMARK(BM_SteadyFramesDrawn)->Arg(1200)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
