/*
 * Clears the engine's scene and routine state on both sides of each test and gives the test an
 * Application that it steps by hand with Frames, at 1/60 of a second a frame unless told
 * otherwise.
 */
#pragma once
// A clean engine for each test: no objects, no routines, time at zero, a stepped application.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/application.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::Reset();
        engine::RoutineScheduler::Clear();
        engine::Time::Reset();
        engine::Time::SetTimeScale(1);
        app = std::make_unique<engine::Application>(engine::Application::Options{true, 1.0f / 60.0f, 60});
    }
    void TearDown() override {
        // Scenes and routines are cleared while the application still exists.
        engine::SceneManager::Reset();
        engine::RoutineScheduler::Clear();
        app.reset();
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) app->StepFrame(dt);
    }
    std::unique_ptr<engine::Application> app;
};
