#pragma once
// The clean stepped engine for render, camera and input tests, with a fresh null renderer
// installed (the reset gives the default sky and a 1080 x 1920 screen).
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
#include "tests/support/engine_test.hpp"

class RenderTest : public test_support::EngineTest {
protected:
    void SetUp() override {
        test_support::EngineTest::SetUp();
        null = std::make_unique<engine::NullRenderer>();
        engine::Renderer::Set(null.get());
    }
    void TearDown() override {
        test_support::EngineTest::TearDown();
        null.reset();
    }
    // A camera at `position` looking along +z.
    engine::Camera& MakeCamera(engine::Vector3 position = {0, 0, -10}, const char* tag = "MainCamera") {
        auto& go = engine::GameObject::Create("Camera");
        go.SetTag(tag);
        go.transform().SetPosition(position);
        return go.AddComponent<engine::Camera>();
    }

    std::unique_ptr<engine::NullRenderer> null;
};
