// The fighter drawn by the GL renderer: mid-dash, with its trail and the aim arrow of the next
// dash. Writes fighter_mid_dash.png in the working folder for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/io/resources.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screenshot.hpp"
#include "game/fighter/player_control.hpp"
#include "game/fighter/player_effect.hpp"
#include "tests/game/fighter/fighter_test_support.hpp"
#include "tests/support/look_window.hpp"

using namespace gameplay;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

class LookTest : public FighterEngineTest {
protected:
    void SetUp() override {
        FighterEngineTest::SetUp();
        if (auto why = look.Open(*app, 540, 960); !why.empty()) GTEST_SKIP() << why;
    }
    void TearDown() override {
        look.Close();
        FighterEngineTest::TearDown();
    }
    test_support::LookWindow look;
};

TEST_F(LookTest, MidDashWithTrailAndAimArrow) {
    auto& cam = engine::GameObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({-0.4f, 2.2f, -11});
    cam.AddComponent<engine::Camera>().fieldOfView = 50;
    auto& sun = engine::GameObject::Create("Sun");
    sun.transform().SetRotation(engine::Euler(40, 30, 0));
    sun.AddComponent<engine::Light>();

    auto& ground = Ground({0, 0, 0}, {10, 2, 4});
    auto& groundLook = engine::CreatePrimitive(engine::PrimitiveType::Box, "GroundLook", &ground.transform());
    groundLook.transform().SetLocalScale({10, 2, 4});
    groundLook.GetComponent<engine::MeshRenderer>()->material().SetColor("_BaseColor", {0.45f, 0.62f, 0.35f, 1});
    Ledge({-5.3f, 0, 0});
    Ledge({5.3f, 0, 0});

    Player& p = Fighter({-2.4f, 0.05f, 0}, 0);
    p.SetColor({0.15f, 0.45f, 1, 1});
    p.playerEffect()->SetColor({0.4f, 0.7f, 1, 1});
    Player& foe = Fighter({1.6f, 0.05f, 0}, 1);
    foe.SetColor({0.95f, 0.25f, 0.2f, 1});
    foe.SetFaceDirection({-1, 0, 0});
    Frames(30);

    auto* control = engine::Instantiate(FighterPrefab::kPlayerControl)->GetComponent<PlayerControl>();
    control->Init(&p, false, false);
    Frames(1);
    // A full drag down-left: the fighter dashes up-right.
    engine::Input::FeedPointer(true, {0.8f, 0.8f});
    Frames(1);
    engine::Input::FeedPointerMove({0.2f, 0.0f});
    Frames(1);
    engine::Input::FeedPointer(false, {0.2f, 0.0f});
    Frames(1);
    ASSERT_TRUE(p.IsDashing());
    Frames(6);  // past the dash cooldown, the dash still running
    // The next press aims again while still dashing: the arrow shows.
    engine::Input::FeedPointer(true, {0.5f, 0.5f});
    Frames(1);
    engine::Input::FeedPointerMove({0.75f, 0.3f});
    Frames(2);
    ASSERT_TRUE(control->isAiming());
    ASSERT_TRUE(p.IsDashing());
    auto* trail = p.GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(trail, nullptr);
    EXPECT_GT(trail->particleCount(), 3);
    EXPECT_TRUE(control->_arrow->enabled());

    ASSERT_TRUE(engine::SaveScreenshot("fighter_mid_dash.png"));
    auto image = engine::Renderer::Get().ReadPixels();
    ASSERT_TRUE(image.has_value());
    // Around the fighter's hips, where the camera sees them, its blue figure is drawn.
    Vector3 sp = engine::Camera::main()->WorldToScreenPoint(p.transform().position() + Vector3(0, 0.8f, 0));
    int x = static_cast<int>(sp.x), y = image->height - 1 - static_cast<int>(sp.y);
    int blue = 0;
    for (int dy = -60; dy <= 60; ++dy)
        for (int dx = -60; dx <= 60; ++dx) {
            int px = std::clamp(x + dx, 0, image->width - 1), py = std::clamp(y + dy, 0, image->height - 1);
            const std::uint8_t* c = &image->rgba[static_cast<std::size_t>((py * image->width + px) * 4)];
            if (c[0] < 90 && c[2] > 180) ++blue;  // the fighter's blue, not the paler sky
        }
    EXPECT_GT(blue, 40) << "no blue fighter near (" << x << ", " << y << ")";
}

}  // namespace
