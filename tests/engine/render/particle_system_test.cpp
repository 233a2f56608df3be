/*
 * Checks the life of particles: emission by rate, burst or Emit, ageing, stopping, motion and
 * drawing. Most tests call Simulate with chosen steps so that counts can be worked out by hand,
 * while those on LateUpdate run whole frames. Drawing is checked through the vertices of
 * RenderSystem's last view. Some tests take the current renderer away with Renderer::Set(nullptr)
 * and must put the fixture's back afterwards.
 */
#include <cmath>

#include "engine/render/particle_system.hpp"
#include "engine/render/render_system.hpp"
#include "render_test_support.hpp"

using namespace engine;

// Adds a builder for effects to the render fixture. An effect it returns emits without a call to
// Play, as the rate test relies on, so tests that need an exact start or a lone particle call Stop
// first.
class Particles : public RenderTest {
protected:
    ParticleSystem& System(float rate, float lifetime, bool looping = true) {
        auto& ps = GameObject::Create("Effect").AddComponent<ParticleSystem>();
        ps.rateOverTime = rate;
        ps.startLifetime = lifetime;
        ps.looping = looping;
        return ps;
    }
};

TEST_F(Particles, BurstLivesItsLifetimeThenIsGone) {
    ParticleSystem& ps = System(0, 1.0f, false);
    ps.duration = 2;
    ps.bursts = {{0, 12}, {0.5f, 3}};
    // The effect may already be running from its creation, so it is stopped and emptied to let
    // Play start the clock at zero with the new bursts.
    ps.Stop();
    ps.Clear();
    ps.Play();
    ps.Simulate(0.1f);
    EXPECT_EQ(ps.particleCount(), 12);
    ps.Simulate(0.5f);  // t = 0.6: the second burst came
    EXPECT_EQ(ps.particleCount(), 15);
    // The second burst, born at 0.5 s, is only 0.55 s old and stays. The effect still counts as
    // playing because its duration is 2 s.
    ps.Simulate(0.45f);  // t = 1.05: the first burst's particles are 1.05 s old
    EXPECT_EQ(ps.particleCount(), 3);
    EXPECT_TRUE(ps.isPlaying());
    ps.Simulate(1.0f);  // past the duration and every lifetime
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isStopped());
}

TEST_F(Particles, RateFillsToRateTimesLifetime) {
    ParticleSystem& ps = System(60, 0.5f);
    // Two seconds are four lifetimes, so births and deaths have long balanced at 60 x 0.5 = 30.
    // The tolerance of one allows for rounding at either end.
    for (int i = 0; i < 120; ++i) ps.Simulate(1.0f / 60);
    EXPECT_NEAR(ps.particleCount(), 30, 1);
    for (const auto& p : ps.particles()) EXPECT_LT(p.age, 0.5f);
}

TEST_F(Particles, StopEndsEmittingWhileLiveOnesFadeOut) {
    ParticleSystem& ps = System(100, 1.0f);
    // Half a second at 100 per second leaves about 50 particles with ages from 0 to 0.5 s. That
    // spread is why a later step of 0.7 s ends some and spares others.
    for (int i = 0; i < 30; ++i) ps.Simulate(1.0f / 60);
    int live = ps.particleCount();
    ASSERT_GT(live, 40);
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.IsAlive());
    ps.Simulate(0.7f);  // the older half has lived its second
    EXPECT_GT(ps.particleCount(), 0);
    EXPECT_LT(ps.particleCount(), live);
    ps.Simulate(1.0f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());

    ps.Play();
    ps.Simulate(0.1f);
    EXPECT_GT(ps.particleCount(), 0);
    // Unlike the plain Stop above, this empties the effect at once, with no further step.
    ps.Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(Particles, RunsInLateUpdateWithGameTime) {
    ParticleSystem& ps = System(0, 1.0f);
    ps.bursts = {{0, 5}};
    Frames(1);
    EXPECT_EQ(ps.particleCount(), 5);
    Time::SetTimeScale(0);
    // If these frames counted, the burst would be gone, since the 65 frames below are enough to
    // outlast its lifetime of 1 s.
    Frames(120);
    EXPECT_EQ(ps.particleCount(), 5);  // frozen
    Time::SetTimeScale(1);
    Frames(65);
    EXPECT_EQ(ps.particleCount(), 0);
}

// A finished effect is left out of LateUpdate; playing or emitting brings it back.
TEST_F(Particles, AFinishedEffectRestsUntilPlayedOrEmitted) {
    ParticleSystem& ps = System(0, 0.2f, false);
    ps.duration = 0.1f;
    ps.bursts = {{0, 4}};
    ps.Play();
    Frames(1);
    EXPECT_EQ(ps.particleCount(), 4);
    EXPECT_FALSE(ps.resting());
    Seconds(0.5f);
    EXPECT_TRUE(ps.isStopped());
    EXPECT_TRUE(ps.resting());

    // Emit works on a stopped effect without Play. It has to end the rest, or LateUpdate would
    // skip the effect and the new particles would never age.
    ps.Emit(3);
    EXPECT_FALSE(ps.resting());
    Seconds(0.5f);  // LateUpdate ages them out again
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.resting());

    // Play starts again from time zero, so the burst at 0 fires a second time.
    ps.Play();
    Frames(1);
    EXPECT_EQ(ps.particleCount(), 4);
}

TEST_F(Particles, PlayAndStopReachChildren) {
    ParticleSystem& parent = System(50, 1);
    auto& child = GameObject::Create("Sparks", &parent.transform()).AddComponent<ParticleSystem>();
    child.rateOverTime = 50;
    parent.Stop();
    EXPECT_FALSE(child.isPlaying());
    // Passing false starts the parent alone. The plain Play after it must still reach the child
    // although the parent is already playing.
    parent.Play(false);
    EXPECT_FALSE(child.isPlaying());
    parent.Play();
    EXPECT_TRUE(child.isPlaying());
}

TEST_F(Particles, SameSeedSameParticlesAndTheCapHolds) {
    auto run = [](ParticleSystem& ps) {
        ps.randomSeed = 42;
        ps.shape = ParticleSystem::Shape::Sphere;
        ps.startSpeed = {1, 4};
        // The rate would give about 333 particles in these 100 steps and none dies within its 5 s,
        // so the cap is what holds the count at 50.
        ps.maxParticles = 50;
        for (int i = 0; i < 100; ++i) ps.Simulate(1.0f / 60);
    };
    ParticleSystem& a = System(200, 5);
    ParticleSystem& b = System(200, 5);
    run(a);
    // The second effect runs after the first has finished. Exact equality therefore needs each to
    // draw from its own seeded sequence, not from a shared one.
    run(b);
    ASSERT_EQ(a.particleCount(), 50);
    ASSERT_EQ(b.particleCount(), 50);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
}

TEST_F(Particles, LocalParticlesMoveWithTheObjectWorldOnesStay) {
    MakeCamera({0, 0, -20});
    ParticleSystem& local = System(0, 10);
    ParticleSystem& world = System(0, 10);
    world.simulationSpace = ParticleSystem::SimulationSpace::World;
    world.startColor = {1, 0, 0, 1};  // tells the two apart in the drawn vertices
    for (ParticleSystem* ps : {&local, &world}) {
        // No speed and no radius put the particle exactly on the object, so any later distance
        // comes from the move that follows Emit.
        ps->startSpeed = 0;
        ps->shapeRadius = 0;
        ps->Emit(1);
        ps->transform().SetPosition({5, 0, 0});
    }
    RenderSystem rs;
    rs.RenderFrame();
    const RenderView& v = rs.lastView();
    ASSERT_EQ(v.vertices.size(), 8u);
    for (std::size_t q = 0; q < 2; ++q) {
        Vector3 c(0);
        // A quarter of each corner adds up to the quad's centre.
        for (std::size_t k = 0; k < 4; ++k) c += v.vertices[q * 4 + k].position * 0.25f;
        bool isWorld = v.vertices[q * 4].g == 0;
        EXPECT_NEAR(c.x, isWorld ? 0.0f : 5.0f, 1e-4f);
    }
    world.gravityModifier = 1;
    world.Simulate(0.5f);
    // One step of 0.5 s changes the velocity first, to -9.81 x 0.5, and then moves by it for 0.5
    // s, which gives 9.81 x 0.25 and not the 9.81 x 0.125 of continuous motion.
    EXPECT_NEAR(world.particles()[0].position.y, -9.81f * 0.25f, 0.01f);
}

// A particle's velocity under each mix of gravity and drag, in the world and in a turned object's
// own space (where gravity still points down the world).
TEST_F(Particles, GravityAndDragChangeTheVelocityOnlyWhenSet) {
    struct Case {
        float gravity, drag;
        bool local;
        Vector3 want;  // after 0.5 s, from (0, 0, 2)
    };
    const float dt = 0.05f;
    // Drag takes a share of the speed at each step: 1 - 0.5 x 0.05 = 0.975, and ten steps bring 2
    // down to about 1.55.
    const float slowed = 2 * std::pow(1 - 0.5f * dt, 10.0f);
    const Case cases[] = {
        {0, 0, false, {0, 0, 2}},
        {0, 0.5f, false, {0, 0, slowed}},
        {1, 0, false, {0, -9.81f * 0.5f, 2}},
        {1, 0, true, {-9.81f * 0.5f, 0, 2}},  // turned 90 degrees about z: the world's down is its -x
    };
    for (const Case& c : cases) {
        ParticleSystem& ps = System(0, 10);
        ps.startSpeed = 2;
        ps.shapeRadius = 0;
        ps.shapeAngle = 0;  // straight along +z
        ps.gravityModifier = c.gravity;
        ps.drag = c.drag;
        ps.simulationSpace = c.local ? ParticleSystem::SimulationSpace::Local : ParticleSystem::SimulationSpace::World;
        if (c.local) ps.transform().SetRotation(Euler({0, 0, 90}));
        ps.Stop();
        ps.Emit(1);
        ASSERT_EQ(ps.particleCount(), 1);
        Vector3 moved(0);
        for (int i = 0; i < 10; ++i) {
            ps.Simulate(dt);
            // Adds up the velocity as it stands after each step, so the position matches only if a
            // step updates the velocity before it moves the particle.
            moved += ps.particles()[0].velocity * dt;
        }
        const auto& p = ps.particles()[0];
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(p.velocity[k], c.want[k], 1e-4f) << "gravity " << c.gravity << " drag " << c.drag << " axis " << k;
            EXPECT_NEAR(p.position[k], moved[k], 1e-4f) << "it moves by its velocity";
        }
    }
}

// With nothing to draw them particles only age: how many live, their lifetimes and so whether
// the effect still plays must be what a drawn effect of the same seed has, for every shape.
TEST_F(Particles, WithNothingDrawingParticlesLiveAndDieAsDrawnOnes) {
    using Shape = ParticleSystem::Shape;
    for (Shape shape : {Shape::Sphere, Shape::Hemisphere, Shape::Cone, Shape::Box}) {
        auto run = [&](bool drawn, std::vector<int>& counts, std::vector<float>& lifetimes) {
            // Chosen before the effect exists, so the whole run has the same renderer or none.
            Renderer::Set(drawn ? null.get() : nullptr);
            ParticleSystem& ps = System(90, 0.5f, false);
            ps.randomSeed = 7;
            ps.shape = shape;
            ps.duration = 0.4f;
            ps.bursts = {{0.1f, 6}};
            // Lifetime, speed, size and rotation are ranges that need random numbers. A bare run
            // that took them in another order or number for its lifetimes would drift away from
            // the drawn one.
            ps.startLifetime = {0.1f, 0.6f};
            ps.startSpeed = {1, 3};
            ps.startSize = {0.5f, 1};
            ps.startRotation = {0, 90};
            ps.Play();
            // 80 steps are 1.33 s, past the last possible death at 0.4 + 0.6 = 1 s.
            for (int i = 0; i < 80; ++i) {
                ps.Simulate(1.0f / 60);
                // The -1 marks an effect that has ended, so the comparison also covers the step at
                // which it stops playing.
                counts.push_back(ps.isPlaying() ? ps.particleCount() : -1);
                // Step 20 ends at 0.35 s, after the burst at 0.1 s and before emission stops at
                // 0.4 s, so there are live particles to compare.
                if (i == 20)
                    for (const auto& p : ps.particles()) lifetimes.push_back(p.lifetime);
            }
        };
        std::vector<int> drawnCounts, bareCounts;
        std::vector<float> drawnLives, bareLives;
        run(true, drawnCounts, drawnLives);
        run(false, bareCounts, bareLives);
        EXPECT_EQ(bareCounts, drawnCounts) << "shape " << static_cast<int>(shape);
        EXPECT_EQ(bareLives, drawnLives) << "shape " << static_cast<int>(shape);
        EXPECT_EQ(drawnCounts.back(), -1) << "the effect ends within the run";
    }
    // The last run left no renderer installed.
    Renderer::Set(null.get());
}

// Particles that lived through a step with nothing drawing have no place and are not drawn;
// those born once something draws are.
TEST_F(Particles, OnlyParticlesKeptWhileDrawnAreDrawn) {
    MakeCamera({0, 0, -20});
    ParticleSystem& ps = System(0, 10);
    ps.Stop();
    Renderer::Set(nullptr);
    ps.Emit(2);
    Renderer::Set(null.get());
    ps.Emit(1);
    RenderSystem rs;
    rs.RenderFrame();
    EXPECT_EQ(rs.lastView().vertices.size(), 4u) << "one quad: the particle emitted while drawn";
    Renderer::Set(nullptr);
    // One bare step is enough to take the third particle out of the picture as well. All three
    // stay alive and counted, having 10 s to live, but none gives vertices even with the renderer
    // back.
    ps.Simulate(0.1f);
    Renderer::Set(null.get());
    rs.RenderFrame();
    EXPECT_EQ(ps.particleCount(), 3);
    EXPECT_TRUE(rs.lastView().vertices.empty());
}
