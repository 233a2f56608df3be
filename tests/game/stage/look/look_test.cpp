// Arenas drawn by the GL renderer: a league 1 arena and a league 9 arena in the middle of a
// battle, with two fighters. Writes arena_league1.png and arena_league9.png in the working folder
// for a person to look at, and checks that the sky, the surfaces and the burning hazards show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screenshot.hpp"
#include "game/fighter/player_character.hpp"
#include "game/stage/stage_ground.hpp"
#include "game/stage/stage_trap_fire.hpp"
#include "game/stage/stage_trap_laser_gun.hpp"
#include "tests/game/stage/stage_test_support.hpp"
#include "tests/support/look_window.hpp"

namespace stage_test {
namespace {

class ArenaLookTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        if (auto why = look.Open(*app, 540, 960); !why.empty()) GTEST_SKIP() << why;
    }
    void TearDown() override {
        look.Close();
        StageTest::TearDown();
    }

    // A side-view camera over the arena, and the two fighters of a duel.
    FakeBattle& Duel(gameplay::GameStage& stage) {
        auto& cam = GameObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 6, -44});
        cam.transform().SetRotation(engine::Euler(5, 0, 0));
        cam.AddComponent<engine::Camera>().fieldOfView = 55;
        FakeBattle& battle = Battle(true);
        const engine::Vector4 colors[] = {{0.15f, 0.45f, 1, 1}, {0.95f, 0.25f, 0.2f, 1}};
        for (int i = 0; i < 2; ++i) {
            gameplay::Player& p = Fighter(stage.GetPlayerStartPosition(i), i);
            p.SetColor(colors[i]);
            p.Play();
            battle.fighters.push_back(&p);
        }
        return battle;
    }

    // Pixels inside a box around a world point that pass the test.
    template <class F>
    static int Count(const engine::Image& image, Vector3 world, int half, F&& pass) {
        const Vector3 sp = engine::Camera::main()->WorldToScreenPoint(world);
        const int x = static_cast<int>(sp.x), y = image.height - 1 - static_cast<int>(sp.y);
        int n = 0;
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx) {
                const int px = std::clamp(x + dx, 0, image.width - 1), py = std::clamp(y + dy, 0, image.height - 1);
                const std::uint8_t* c = &image.rgba[static_cast<std::size_t>((py * image.width + px) * 4)];
                n += pass(c[0], c[1], c[2]);
            }
        return n;
    }

    // Every fighter the camera sees is drawn in its colour (blue for the player, red for the foe).
    static void ExpectFightersDrawn(const engine::Image& image, FakeBattle& battle) {
        int inView = 0, drawn = 0;
        for (std::size_t i = 0; i < battle.fighters.size(); ++i) {
            const Vector3 hips = battle.fighters[i]->transform().position() + Vector3(0, 0.8f, 0);
            const Vector3 sp = engine::Camera::main()->WorldToScreenPoint(hips);
            if (sp.x < 0 || sp.y < 0 || sp.x >= static_cast<float>(image.width) || sp.y >= static_cast<float>(image.height))
                continue;
            ++inView;
            const int n = Count(image, hips, 25, [i](int r, int g, int b) {
                return i == 0 ? b > r + 60 && b > g + 30 : r > 150 && g < 90 && b < 90;
            });
            drawn += n > 5;
        }
        EXPECT_GT(inView, 0);
        EXPECT_EQ(drawn, inView);
    }

    test_support::LookWindow look;
};

TEST_F(ArenaLookTest, League1ArenaShowsItsSkySurfaceAndFighters) {
    League(1);
    engine::Random::InitState(11);
    gameplay::GameStage& stage = Stage();
    FakeBattle& battle = Duel(stage);
    Seconds(1.5f);
    ASSERT_TRUE(engine::SaveScreenshot("arena_league1.png"));
    auto image = engine::Renderer::Get().ReadPixels();
    ASSERT_TRUE(image.has_value());
    ExpectFightersDrawn(*image, battle);
    // The ground's face is textured, whatever the light: its joints are much darker than the
    // surface between them.
    const Vector3 face = stage._ground->position() + Vector3(0, -1, -2);
    int lo = 255 * 3, hi = 0;
    Count(*image, face, 30, [&](int r, int g, int b) {
        lo = std::min(lo, r + g + b);
        hi = std::max(hi, r + g + b);
        return true;
    });
    EXPECT_GT(hi - lo, 90);
    // High above the arena only the sky is seen, and it is not black.
    const int sky = Count(*image, Vector3(0, 25, 0), 10, [](int r, int g, int b) { return r + g + b > 30; });
    EXPECT_GT(sky, 400);
}

TEST_F(ArenaLookTest, League9ArenaShowsItsHazardsAtWork) {
    League(9);
    // A seed whose arena has fire on the ground, so the shot can catch it burning.
    gameplay::GameStage* stage = nullptr;
    gameplay::Stage_TrapFire* fire = nullptr;
    for (std::uint64_t seed = 1; seed < 200 && !fire; ++seed) {
        engine::SceneManager::Reset();
        engine::PhysicsWorld::Instance().Reset();
        engine::Random::InitState(seed);
        stage = &Stage(2);
        for (auto* t : stage->_generate->GetComponentsInChildren<gameplay::Stage_TrapFire>(true))
            if (t->transform().parent()->gameObject().CompareTag("Ground") && t->transform().up().y > 0.5f) fire = t;
    }
    ASSERT_NE(fire, nullptr);
    FakeBattle& battle = Duel(*stage);
    while (fire->phase() != gameplay::TrapPhase::Burning) Frames(1);
    Seconds(0.4f);
    ASSERT_TRUE(engine::SaveScreenshot("arena_league9.png"));
    auto image = engine::Renderer::Get().ReadPixels();
    ASSERT_TRUE(image.has_value());
    const int flames = Count(*image, fire->transform().position() + Vector3(0, 0.8f, 0), 20,
                             [](int r, int g, int b) { return r > 200 && g > 60 && g < 210 && b < 120; });
    EXPECT_GT(flames, 60) << "no orange flames over the burning trap";
    ExpectFightersDrawn(*image, battle);
}

}  // namespace
}  // namespace stage_test
