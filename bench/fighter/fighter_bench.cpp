// The fighter's own work in a physics step (ground sphere cast, front ray cast, fall clamp) and in
// a frame (knocked timer, stamina, cooldowns), per fighter, with the heap allocations it makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/app/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/random.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/detail/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/fighter/fighter_prefab.hpp"
#include "game/fighter/physics_layers.hpp"
#include "game/fighter/player.hpp"
#include "game/ports/skill_port.hpp"
#include "tests/support/arena.hpp"
#include "tests/support/engine_reset.hpp"
#include "tests/support/game_reset.hpp"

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

struct World {
    std::unique_ptr<engine::Application> app;
    std::vector<gameplay::Player*> fighters;

    explicit World(int count) {
        test_support::ResetEngine();
        test_support::ResetGame();
        engine::Random::InitState(7);
        app = std::make_unique<engine::Application>(engine::Application::Options{true, 0.02f, 50});
        engine::PhysicsWorld::Instance().Reset();
        app->AddSystem(engine::PhysicsWorld::Instance());
        gameplay::PhysicsLayers::Setup();
        gameplay::SkillPort skills;
        skills.addSkillComponent = [](engine::GameObject& g) { g.AddComponent<test_support::NoSkill>(); };
        gameplay::SkillPort::Install(std::move(skills));
        gameplay::FighterPrefab::Register();

        test_support::Ground({0, 0, 0}, {30, 2, 4});
        for (int i = 0; i < 8; ++i) {
            const int layer = i % 2 ? gameplay::PhysicsLayers::kCarrier : gameplay::PhysicsLayers::kGround;
            test_support::Ground({-14.0f + 4.0f * i, 4.2f + (i % 3), 0}, {3, 0.4f, 4}, layer).SetName("Platform");
        }
        // Half stand on the ground, half fall from high above: both branches of the step run.
        for (int i = 0; i < count; ++i) {
            float x = -6.0f + 3.0f * static_cast<float>(i % 5);
            float y = i % 2 ? 500.0f + static_cast<float>(i) : 0.05f;
            gameplay::Player* p = &test_support::LevelOneFighter({x, y, 0}, i);
            p->Play();
            fighters.push_back(p);
        }
        for (int i = 0; i < 30; ++i) app->StepFrame(0.02f);
        for (auto* p : fighters) p->DashRemaining = 0;  // keep the stamina timer busy
    }
    ~World() {
        test_support::ResetEngine();
        test_support::ResetGame();
    }
};

// Every FixedUpdate of the scene: with only fighters in it, that is the fighters' per-step work.
void BM_FighterPhysicsStepWork(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    engine::Time::BeginFixedStep();
    for (int i = 0; i < 10; ++i) engine::Runtime::FixedUpdate();  // warm the query buffers
    g_allocs = 0;
    g_counting = true;
    for (auto _ : state) engine::Runtime::FixedUpdate();
    g_counting = false;
    engine::Time::EndFixedStep();
    const double steps = static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] = static_cast<double>(g_allocs.load()) / steps;
    state.counters["per_fighter"] =
        benchmark::Counter(steps * static_cast<double>(state.range(0)), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FighterPhysicsStepWork)->Arg(1)->Arg(4)->Arg(16);

// Every Update of the scene: the knocked timer, stamina and the cooldown timers.
void BM_FighterFrameTimers(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    engine::Time::BeginFrame(1.0f / 60.0f, 0);
    for (int i = 0; i < 10; ++i) engine::Runtime::Update();
    g_allocs = 0;
    g_counting = true;
    for (auto _ : state) engine::Runtime::Update();
    g_counting = false;
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(g_allocs.load()) / frames;
    state.counters["per_fighter"] =
        benchmark::Counter(frames * static_cast<double>(state.range(0)), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FighterFrameTimers)->Arg(4);

// For scale: a whole 0.02 s frame (one fixed step with the physics step, the frame passes).
void BM_WholeStepWithFighters(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // Fallers that landed go back up, so the world keeps the same mix.
        for (auto* p : w.fighters)
            if (p->playerID() % 2 && p->transform().position().y < 100) p->rb()->SetPosition({p->transform().position().x, 500, 0});
        state.ResumeTiming();
        w.app->StepFrame(0.02f);
    }
}
BENCHMARK(BM_WholeStepWithFighters)->Arg(4);

}  // namespace

BENCHMARK_MAIN();
