#pragma once
// A clean engine for render, camera and input tests: no objects, time at zero, a stepped
// application, a fresh null renderer installed, the default sky and a 1080 x 1920 screen.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/null/null_renderer.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/renderer.hpp"

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::Reset();
        engine::RoutineScheduler::Clear();
        engine::Time::Reset();
        engine::Time::SetTimeScale(1);
        engine::Input::Reset();
        engine::Screen::SetSize(1080, 1920);
        engine::RenderSettings::Reset();
        null = std::make_unique<engine::NullRenderer>();
        engine::Renderer::Set(null.get());
        app = std::make_unique<engine::Application>(engine::Application::Options{true, 1.0f / 60.0f, 60});
    }
    void TearDown() override {
        engine::SceneManager::Reset();
        engine::RoutineScheduler::Clear();
        app.reset();
        engine::Renderer::Set(nullptr);
        null.reset();
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) app->StepFrame(dt);
    }
    // A camera at `position` looking along +z.
    engine::Camera& MakeCamera(engine::Vector3 position = {0, 0, -10}, const char* tag = "MainCamera") {
        auto& go = engine::GameObject::Create("Camera");
        go.SetTag(tag);
        go.transform().SetPosition(position);
        return go.AddComponent<engine::Camera>();
    }

    std::unique_ptr<engine::NullRenderer> null;
    std::unique_ptr<engine::Application> app;
};
