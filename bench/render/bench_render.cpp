// The game's battle as the renderer sees it: whole four-fighter league battles (load to the final
// blow) built by the game's own battle set-up, fighters played by the AI, with the stage, the
// effects and the battle's HUD, every frame drawn.
//   BM_BattleFrameNull   9 battles (3 seeds in each of leagues 1, 5 and 10) on the null backend at
//                        the reference 1080 x 1920, which counts draws exactly as the GL backend
//                        issues them: draw calls, UI draw calls and vertices per frame (mean and
//                        worst), the whole frame's time, heap allocations per frame
//   BM_BattleCollectOnly the drawing part of those frames alone (the UI's draw lists built, the
//                        scene culled, sorted and batched, the backend's counting)
//   BM_BattleFrameGL     3 battles (one seed a league) through OpenGL into a hidden 540 x 960
//                        window, the game's own window size, with the game's 4x multisampling,
//                        vsync off and every frame presented: wall time per frame (mean, 99th
//                        percentile, worst) and of its drawing part, draw calls. Needs a display
//                        (xvfb-run); without one it reports why and the null figures stand.
// Each benchmark's time column is its mean frame. Frame times count from the release of the
// fighters on for the worst and the percentile (the loading frames before it build the scene);
// means and draw calls take every frame. Heap allocations inside the frames are counted by
// replacing the global allocator in this binary.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/app/application.hpp"
#include "engine/app/system.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/null/null_renderer.hpp"
#include "engine/render/quality_settings.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/texture.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/window/window.hpp"
#include "engine/window/window_system.hpp"
#include "game/hud/hud_prefabs.hpp"
#include "tools/sim/game/battle_session.hpp"
#include "tools/sim/game/game_battles.hpp"

namespace {
std::atomic<long> g_allocs{0};
std::atomic<bool> g_counting{false};
void* Counted(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

// Counting replacements of the global allocator; GCC cannot see that these pair with each other.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) { return Counted(n); }
void* operator new[](std::size_t n) { return Counted(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {
using Clock = std::chrono::steady_clock;
using sim::BattleSession;

// Takes the time at its place in the frame's render pass: one before the UI builds its lists,
// one after the render system presented, so the two bracket all of the frame's drawing.
class RenderMark final : public engine::System {
public:
    explicit RenderMark(int order) : _order(order) {}
    int order() const override { return _order; }
    void OnRender() override { at = Clock::now(); }
    Clock::time_point at{};

private:
    int _order;
};

struct Figures {
    int battles = 0;
    long frames = 0;
    double frameSeconds = 0, drawSeconds = 0;
    std::vector<double> frameUs, drawUs;  // frames from the release on
    long drawCalls = 0, uiDrawCalls = 0, vertices = 0, instances = 0;
    int maxDrawCalls = 0, maxUiDrawCalls = 0;
    long allocs = 0;
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

sim::BattleRunner& LoadGame() { return sim::SharedGameBattles(SB_ASSETS_DIR, "bench_render"); }

// One league battle from its seed, load to end, drawn by `renderer` (into `window` when given).
void PlayBattle(std::uint64_t seed, int league, engine::Renderer& renderer, engine::Window* window, Figures& f) {
    // Declared before the session, so they outlive it: its end destroys the scene through them.
    engine::RenderSystem render;
    RenderMark drawStart(engine::UISystem::Get().order() - 1), drawEnd(engine::RenderSystem::kOrder + 1);
    std::unique_ptr<engine::WindowSystem> events;
    engine::Renderer::Set(&renderer);
    {
        BattleSession session(seed);
        sim::BattleSpec battle;
        battle.seed = seed;
        battle.league = league;
        battle.fighters = 4;
        battle.capSeconds = 300;
        BattleSession::SetUpLeagueProfile(battle);
        engine::Application& app = session.app();
        if (window) {
            events = std::make_unique<engine::WindowSystem>(*window);
            app.AddSystem(*events);
            window->UpdateScreen();
        } else {
            engine::Screen::SetSize(1080, 1920);
        }
        app.AddSystem(render);
        app.AddSystem(drawStart);
        app.AddSystem(drawEnd);
        session.Load(gameplay::BuildBattleHUD);
        engine::QualitySettings::SetVSyncCount(0);  // the frame's own cost, not the display's pace
        for (;;) {
            const BattleSession::State before = session.state();
            if (before != BattleSession::State::Starting && before != BattleSession::State::Playing) break;
            g_allocs = 0;
            g_counting = true;
            const Clock::time_point t0 = Clock::now();
            session.Step(300);
            const Clock::time_point t1 = Clock::now();
            g_counting = false;
            const engine::FrameStats& s = renderer.lastFrameStats();
            const double frame = std::chrono::duration<double>(t1 - t0).count();
            const double draw = std::chrono::duration<double>(drawEnd.at - drawStart.at).count();
            ++f.frames;
            f.frameSeconds += frame;
            f.drawSeconds += draw;
            if (before == BattleSession::State::Playing) {
                f.frameUs.push_back(frame * 1e6);
                f.drawUs.push_back(draw * 1e6);
            }
            f.drawCalls += s.drawCalls;
            f.uiDrawCalls += s.uiDrawCalls;
            f.vertices += s.vertices;
            f.instances += s.instances;
            f.maxDrawCalls = std::max(f.maxDrawCalls, s.drawCalls);
            f.maxUiDrawCalls = std::max(f.maxUiDrawCalls, s.uiDrawCalls);
            f.allocs += g_allocs.load();
        }
        app.RemoveSystem(drawEnd);
        app.RemoveSystem(drawStart);
        if (events) app.RemoveSystem(*events);
        ++f.battles;
    }
    engine::Renderer::Set(nullptr);
}

Figures PlayBattles(engine::Renderer& renderer, engine::Window* window, int seedsPerLeague) {
    LoadGame();
    Figures f;
    for (int league : {1, 5, 10})
        for (int k = 0; k < seedsPerLeague; ++k)
            PlayBattle(1000 * static_cast<std::uint64_t>(league) + 1 + static_cast<std::uint64_t>(k), league, renderer, window, f);
    return f;
}

double MeanSeconds(const Figures& f, bool drawOnly) {
    return (drawOnly ? f.drawSeconds : f.frameSeconds) / static_cast<double>(std::max(1L, f.frames));
}

void Report(benchmark::State& state, const Figures& f, bool drawOnly) {
    const double n = static_cast<double>(std::max(1L, f.frames));
    state.counters["battles"] = f.battles;
    state.counters["frames"] = static_cast<double>(f.frames);
    state.counters["draw_calls"] = static_cast<double>(f.drawCalls) / n;
    state.counters["max_draw_calls"] = f.maxDrawCalls;
    state.counters["ui_draw_calls"] = static_cast<double>(f.uiDrawCalls) / n;
    state.counters["max_ui_draw_calls"] = f.maxUiDrawCalls;
    state.counters["vertices"] = static_cast<double>(f.vertices) / n;
    state.counters["instances"] = static_cast<double>(f.instances) / n;
    const std::vector<double>& times = drawOnly ? f.drawUs : f.frameUs;
    state.counters["frame_us"] = MeanSeconds(f, drawOnly) * 1e6;
    state.counters["p99_frame_us"] = Percentile(times, 0.99);
    state.counters["worst_frame_us"] = times.empty() ? 0 : *std::max_element(times.begin(), times.end());
    if (!drawOnly) {
        state.counters["draw_us"] = f.drawSeconds / n * 1e6;
        state.counters["allocs_per_frame"] = static_cast<double>(f.allocs) / n;
    }
}

// The null backend's figures of one set of battles, shared by the two benchmarks that read them.
const Figures& NullBattles() {
    static const Figures figures = [] {
        engine::NullRenderer null;
        return PlayBattles(null, nullptr, 3);
    }();
    return figures;
}

// The time column of each benchmark is its mean frame (manual time), the counters the rest.
void BM_BattleFrameNull(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(MeanSeconds(NullBattles(), false));
    Report(state, NullBattles(), false);
}
BENCHMARK(BM_BattleFrameNull)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BattleCollectOnly(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(MeanSeconds(NullBattles(), true));
    Report(state, NullBattles(), true);
}
BENCHMARK(BM_BattleCollectOnly)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BattleFrameGL(benchmark::State& state) {
    engine::Window::Options o;
    o.hidden = true;
    o.vsync = false;
    auto window = engine::Window::Open(o);
    if (!window) {
        state.SkipWithError("no display (run under xvfb-run); the null backend's figures stand");
        return;
    }
    engine::GlRenderer::Options ro;
    ro.gles = window->gles();
    ro.present = [&] { window->Swap(); };
    auto gl = engine::GlRenderer::Create(ro);
    if (!gl) {
        state.SkipWithError("no GL 3.3 renderer; the null backend's figures stand");
        return;
    }
    Figures f;
    for (auto _ : state) {
        f = PlayBattles(*gl, window.get(), 1);
        state.SetIterationTime(MeanSeconds(f, false));
    }
    Report(state, f, false);
    // Textures kept by the process (the fonts' glyphs, the UI atlas) upload again to whatever
    // renderer comes next.
    engine::Texture::ForgetAllUploads();
    gl.reset();
}
BENCHMARK(BM_BattleFrameGL)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
