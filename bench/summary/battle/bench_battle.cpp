// The game's battle as the budgets see it, on fixed seeds:
//   BM_League10Battle   whole four-fighter league 10 battles as the simulator plays them, set-up
//                       included: simulated game seconds per CPU second (sim_speedup_x), in rounds
//                       of the same seeds (see kRounds)
//   BM_SteadyFrames     frames of running battles (from 2 s after the release, so after the
//                       countdown, to the end) of 8 seeds in each of leagues 1, 5 and 10, with no
//                       renderer: time per frame, of which the bare Bullet step (Bullet's whole
//                       stepSimulation call inside the engine's step, timed by the world's hooks
//                       around it, so the same world in the same run; the game's ray and sphere
//                       casts are game cost, not part of it), and heap allocations per frame, mean
//                       and worst. bullet_internal_step_us is the part of that step between
//                       Bullet's own tick callbacks (without its kinematic-state save before and
//                       its motion-state sync after), printed beside it.
//   BM_SteadyFramesDrawn whole battles (load to end) with the battle's interface, drawn by the null
//                       renderer, which counts draws as the GL backend issues them: draw calls per
//                       frame, mean and worst, and the time of a drawn frame
// Frames and steps are timed with the time-stamp counter, which costs a few nanoseconds, so the
// timer does not weigh on the steps it times; cycles become microseconds by one calibration.
// Allocations are counted by replacing the global allocator in this binary only; Bullet's blocks
// come from the engine's pool, which goes to the heap through it.
// `--alloc-sites` also prints where the counted allocations come from (slow; see AllocSites).
#include <benchmark/benchmark.h>

#include <time.h>
#include <x86intrin.h>

#include <algorithm>
#include <chrono>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "bench/summary/battle/alloc_sites.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/detail/world.hpp"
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
inline void Count(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) {
        g_allocs.fetch_add(1, std::memory_order_relaxed);
        if (bench::AllocSites::enabled()) bench::AllocSites::Record(n);
    }
}
void* Plain(std::size_t n) {
    Count(n);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* Aligned(std::size_t n, std::size_t align) {
    Count(n);
    if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}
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

// Time-stamp counter ticks per second, measured once against the steady clock.
double TicksPerSecond() {
    static const double rate = [] {
        const auto t0 = std::chrono::steady_clock::now();
        const std::uint64_t c0 = __rdtsc();
        while (std::chrono::steady_clock::now() - t0 < std::chrono::milliseconds(50)) {
        }
        const std::uint64_t c1 = __rdtsc();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        return static_cast<double>(c1 - c0) / s;
    }();
    return rate;
}

// The game's assets, a private data folder and the battle modules, once for the process.
sim::BattleRunner& Runner() { return sim::SharedGameBattles(SB_ASSETS_DIR, "bench_battle"); }

sim::BattleSpec LeagueBattle(std::uint64_t seed, int league) {
    sim::BattleSpec s;
    s.seed = seed;
    s.league = league;
    s.fighters = 4;
    s.capSeconds = 300;
    return s;
}
sim::BattleSpec League10(std::uint64_t seed) { return LeagueBattle(seed, 10); }

// The same twelve seeds, played kRounds times over, each round timed on its own. The machines
// this runs on are shared: the work of others on the same core only ever slows a round down (by
// a third or more, for seconds at a time, as it slows a plain loop over memory), never speeds one
// up, so the fastest round is the truest reading of the game's own cost. The median and slowest
// rounds are reported beside it.
constexpr int kRounds = 5;
constexpr int kBattlesPerRound = 12;

void BM_League10Battle(benchmark::State& state) {
    sim::BattleRunner& runner = Runner();
    runner.PlayLeagueBattle(League10(999));  // first-use costs (templates, sounds) out of the way
    std::vector<double> rates;  // simulated seconds per CPU second, a round each
    double simulated = 0, cpu = 0, roundSimulated = 0;
    int played = 0;
    for (auto _ : state) {
        const double c0 = ThreadCpu();
        sim::BattleResult r = runner.PlayLeagueBattle(League10(1 + played % kBattlesPerRound));
        cpu += ThreadCpu() - c0;
        simulated += r.simulated;
        if (++played % kBattlesPerRound == 0) {
            rates.push_back(cpu > 0 ? simulated / cpu : 0);
            roundSimulated = simulated;
            simulated = cpu = 0;
        }
    }
    std::sort(rates.begin(), rates.end());
    if (rates.empty()) return;
    state.counters["sim_speedup_x"] = rates.back();
    state.counters["sim_speedup_median_x"] = rates[rates.size() / 2];
    state.counters["sim_speedup_slowest_x"] = rates.front();
    state.counters["rounds"] = static_cast<double>(rates.size());
    state.counters["simulated_s"] = roundSimulated;  // a round's
}
BENCHMARK(BM_League10Battle)->Iterations(kRounds * kBattlesPerRound)->Unit(benchmark::kMillisecond);

// Bullet's step, timed around the whole call by the world's hooks, and its internal step alone by
// Bullet's pre-tick and post-tick callbacks.
struct BulletClock {
    static inline std::uint64_t started = 0, total = 0;
    static inline std::uint64_t tickStarted = 0, internalTotal = 0;
    static void Before() { started = __rdtsc(); }
    static void After() { total += __rdtsc() - started; }
    static void Pre(btDynamicsWorld*, btScalar) { tickStarted = __rdtsc(); }
    static void Post(btDynamicsWorld*, btScalar) { internalTotal += __rdtsc() - tickStarted; }
    static void Install() {
        engine::detail::World& world = engine::PhysicsWorld::Instance().world();
        world.SetBulletStepHooks(&Before, &After);
        world.bullet().setInternalTickCallback(&Pre, nullptr, true);
        world.bullet().setInternalTickCallback(&Post, nullptr, false);
    }
    static void Reset() { total = internalTotal = 0; }
};

struct FrameFigures {
    long frames = 0;
    std::uint64_t frameTicks = 0;
    std::uint64_t bulletTicks = 0;
    std::uint64_t internalTicks = 0;
    long allocs = 0;
    long maxAllocs = 0;
    long drawCalls = 0;
    long maxDrawCalls = 0;
    int battles = 0;
};

constexpr int kLeagues[] = {1, 5, 10};
constexpr int kSeedsPerLeague = 8;

std::string FrameName(std::uint64_t seed, int league, long frame) {
    return fmt::format("league {} seed {}, frame {} of the run, game time {:.3f} s", league, seed, frame,
                       static_cast<double>(engine::Time::time()));
}

// Plays one league battle from its seed. Steady frames (no renderer) start 2 s after the release
// and leave out paused or slowed frames; drawn frames are every frame from the load to the end.
void PlayFrames(std::uint64_t seed, int league, engine::NullRenderer* renderer, FrameFigures& f) {
    BattleSession session(seed);
    BattleSession::SetUpLeagueProfile(LeagueBattle(seed, league));
    engine::RenderSystem render;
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
    if (!renderer)
        while (running() && !(session.state() == BattleSession::State::Playing &&
                              engine::Time::time() - session.releasedAt() > 2))
            session.Step(300);
    int paused = 0;
    while (running()) {
        BulletClock::Reset();
        g_allocs = 0;
        g_counting = true;
        const std::uint64_t c0 = __rdtsc();
        session.Step(300);
        const std::uint64_t c1 = __rdtsc();
        g_counting = false;
        if (renderer) {
            // Every frame of the battle counts, the countdown and the final blow included.
            const int calls = renderer->lastFrameStats().drawCalls;
            if (bench::AllocSites::enabled()) bench::AllocSites::EndFrame(FrameName(seed, league, f.frames));
            f.frames += 1;
            f.frameTicks += c1 - c0;
            f.drawCalls += calls;
            f.maxDrawCalls = std::max<long>(f.maxDrawCalls, calls);
            f.allocs += g_allocs.load();
            continue;
        }
        // The frame that ended the battle is not a steady one; a pause (a screen waiting for a
        // tap) or the final blow's slow motion is not a battle frame; a pause nobody answers ends
        // this battle's share.
        const bool steady = running() && engine::Time::timeScale() >= 1;
        if (bench::AllocSites::enabled()) {
            if (steady)
                bench::AllocSites::EndFrame(FrameName(seed, league, f.frames));
            else
                bench::AllocSites::DropFrame();
        }
        if (!running()) break;
        if (!steady) {
            if (++paused > 600) break;
            continue;
        }
        paused = 0;
        f.frames += 1;
        f.frameTicks += c1 - c0;
        f.bulletTicks += BulletClock::total;
        f.internalTicks += BulletClock::internalTotal;
        f.allocs += g_allocs.load();
        f.maxAllocs = std::max(f.maxAllocs, g_allocs.load());
    }
    ++f.battles;
    if (renderer) {
        session.app().RemoveSystem(render);
        engine::Renderer::Set(nullptr);
    }
}

FrameFigures Frames(engine::NullRenderer* renderer, int seedsPerLeague) {
    Runner();
    FrameFigures f;
    for (int league : kLeagues)
        for (int k = 0; k < seedsPerLeague; ++k) PlayFrames(1000 * static_cast<std::uint64_t>(league) + 1 + static_cast<std::uint64_t>(k), league, renderer, f);
    return f;
}

void BM_SteadyFrames(benchmark::State& state) {
    FrameFigures f;
    for (auto _ : state) f = Frames(nullptr, kSeedsPerLeague);
    const double n = static_cast<double>(std::max(1L, f.frames));
    const double us = 1e6 / TicksPerSecond();
    state.counters["battles"] = f.battles;
    state.counters["frames"] = static_cast<double>(f.frames);
    state.counters["frame_us"] = static_cast<double>(f.frameTicks) / n * us;
    state.counters["bullet_step_us"] = static_cast<double>(f.bulletTicks) / n * us;
    state.counters["bullet_internal_step_us"] = static_cast<double>(f.internalTicks) / n * us;
    state.counters["physics_overhead_x"] =
        f.bulletTicks > 0 ? static_cast<double>(f.frameTicks) / static_cast<double>(f.bulletTicks) : 0;
    state.counters["allocs_per_frame"] = static_cast<double>(f.allocs) / n;
    state.counters["max_allocs_in_a_frame"] = static_cast<double>(f.maxAllocs);
    bench::AllocSites::Report(stderr, "steady frames, no renderer");
}
BENCHMARK(BM_SteadyFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SteadyFramesDrawn(benchmark::State& state) {
    engine::NullRenderer renderer;
    FrameFigures f;
    for (auto _ : state) f = Frames(&renderer, 3);
    const double n = static_cast<double>(std::max(1L, f.frames));
    state.counters["battles"] = f.battles;
    state.counters["frames"] = static_cast<double>(f.frames);
    state.counters["frame_us"] = static_cast<double>(f.frameTicks) / n * 1e6 / TicksPerSecond();
    state.counters["draw_calls_per_frame"] = static_cast<double>(f.drawCalls) / n;
    state.counters["max_draw_calls"] = static_cast<double>(f.maxDrawCalls);
    state.counters["allocs_per_frame"] = static_cast<double>(f.allocs) / n;
    bench::AllocSites::Report(stderr, "whole battles drawn with the HUD");
}
BENCHMARK(BM_SteadyFramesDrawn)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Our own flag first: Google Benchmark refuses flags it does not know.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--alloc-sites")
            bench::AllocSites::Enable();
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
