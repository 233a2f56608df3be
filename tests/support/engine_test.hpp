#pragma once
// A clean engine for each test and a stepped application to run it: the engine is reset before
// the test and again after it, so nothing a test installs outlives it. Tests that want another
// frame length or rate set `appOptions` in their constructor; those that want physics or the
// pointer call AddPhysics or AddInput in their SetUp.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/app/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/main_thread.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/random.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/physics_world.hpp"
#include "tests/support/engine_reset.hpp"

namespace test_support {

class EngineTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        ResetEngine();
        app = std::make_unique<engine::Application>(appOptions);
    }
    void TearDown() override {
        ResetEngine();
        app.reset();
    }

    // The physics world, emptied, stepped by the application.
    void AddPhysics() {
        engine::PhysicsWorld::Instance().Reset();
        app->AddSystem(engine::PhysicsWorld::Instance());
    }

    // The pointer, read each frame.
    void AddInput() { app->AddSystem(input); }

    // The length of a frame the helpers below step (the application's stepped frame).
    float FrameTime() const { return appOptions.steppedDt; }

    void Frames(int n) { Frames(n, FrameTime()); }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) app->StepFrame(dt);
    }
    // The frames nearest to `s` seconds of game time.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / FrameTime()))); }
    // Steps frames until `pred` holds (at most `maxFrames`); the frames it took, or -1.
    template <class P>
    int FramesUntil(P pred, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return i;
            app->StepFrame(FrameTime());
        }
        return pred() ? maxFrames : -1;
    }
    // Steps frames until `done` holds; false when `seconds` of frames went by first.
    bool RunUntil(const std::function<bool()>& done, float seconds = 30) {
        const int frames = static_cast<int>(seconds / FrameTime());
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            app->StepFrame(FrameTime());
        }
        return done();
    }

    engine::Application::Options appOptions{true, kDt, 60};
    std::unique_ptr<engine::Application> app;
    engine::InputSystem input;
};

}  // namespace test_support
