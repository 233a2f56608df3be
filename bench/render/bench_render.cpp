// Draw calls, vertices and CPU time of a battle frame (see battle_scene.hpp): the whole frame
// (particles simulated, scene collected and batched, drawn) on the null backend, the collection
// alone, and the GL backend when a display is there (xvfb-run). Heap allocations per frame are
// counted too: a steady battle frame should make none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "battle_scene.hpp"
#include "engine/app/application.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/null/null_renderer.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/render_system.hpp"
#include "engine/window/window.hpp"

namespace {
std::atomic<long> g_allocs{0};
std::atomic<bool> g_counting{false};
}  // namespace

// Counting replacements of the global allocator; GCC cannot see that these pair with each other.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {
using namespace engine;

struct World {
    explicit World(Renderer& r) {
        SceneManager::Reset();
        RoutineScheduler::Clear();
        Time::Reset();
        RenderSettings::Reset();
        Renderer::Set(&r);
        app = std::make_unique<Application>(Application::Options{true, 1.0f / 60.0f, 60});
        app->AddSystem(render);
        bench_render::BuildBattleScene();
        for (int i = 0; i < 120; ++i) Frame();  // particles reach their steady count
    }
    ~World() {
        SceneManager::Reset();
        app.reset();
        Renderer::Set(nullptr);
    }
    void Frame() {
        Renderer::Get().SubmitUI(bench_render::Hud());
        app->StepFrame(1.0f / 60.0f);
    }
    std::unique_ptr<Application> app;
    RenderSystem render;
};

void Report(benchmark::State& state, long allocs, long frames) {
    const FrameStats& s = Renderer::Get().lastFrameStats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["ui_draw_calls"] = s.uiDrawCalls;
    state.counters["vertices"] = s.vertices;
    state.counters["instances"] = s.instances;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0;
}

template <class Body>
void Run(benchmark::State& state, Body&& body) {
    long frames = 0;
    g_allocs = 0;
    g_counting = true;
    for (auto _ : state) {
        body();
        ++frames;
    }
    g_counting = false;
    Report(state, g_allocs.load(), frames);
}

void BM_BattleFrameNull(benchmark::State& state) {
    NullRenderer null;
    Screen::SetSize(1080, 1920);
    World w(null);
    Run(state, [&] { w.Frame(); });
}
BENCHMARK(BM_BattleFrameNull)->Unit(benchmark::kMicrosecond);

// Only the scene side of drawing: culling, sorting, batching.
void BM_BattleCollectOnly(benchmark::State& state) {
    NullRenderer null;
    Screen::SetSize(1080, 1920);
    World w(null);
    Run(state, [&] { w.render.RenderFrame(); });
}
BENCHMARK(BM_BattleCollectOnly)->Unit(benchmark::kMicrosecond);

// The same frame through OpenGL into a hidden 540 x 960 window, each frame finished (read back
// would add the copy; glFinish-like waiting comes from presenting with vsync off).
void BM_BattleFrameGL(benchmark::State& state) {
    Window::Options o;
    o.hidden = true;
    o.vsync = false;
    auto window = Window::Open(o);
    if (!window) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    GlRenderer::Options ro;
    ro.present = [&] { window->Swap(); };
    auto gl = GlRenderer::Create(ro);
    if (!gl) {
        state.SkipWithError("no GL 3.3 renderer");
        return;
    }
    {
        World w(*gl);
        Run(state, [&] { w.Frame(); });
    }
    gl.reset();
}
BENCHMARK(BM_BattleFrameGL)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
