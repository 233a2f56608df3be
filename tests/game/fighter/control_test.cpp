// The slingshot through scripted pointer input: press, drag, release.
#include <gtest/gtest.h>

#include "engine/render/line_renderer.hpp"
#include "game/fighter/player_control.hpp"
#include "tests/game/fighter/fighter_test_support.hpp"

using namespace gameplay;
using engine::Vector2;
using engine::Vector3;

namespace {

class ControlTest : public FighterEngineTest {
protected:
    void SetUp() override {
        FighterEngineTest::SetUp();
        Arena();
        p = &Fighter({0, 0.05f, 0}, 0);
        Frames(40);
        // Made after the fighter, as the battle does, so the fighter updates first in a frame.
        engine::GameObject* go = engine::Instantiate(FighterPrefab::kPlayerControl);
        control = go->GetComponent<PlayerControl>();
        control->Init(p, false, false);
        control->m_DragPerScreenHeight = 0;  // the slingshot's rules in plain viewport units
        Frames(1);
    }
    void Press(Vector2 at) {
        engine::Input::FeedPointer(true, at);
        Frames(1);
    }
    void Drag(Vector2 to) {
        engine::Input::FeedPointerMove(to);
        Frames(1);
    }
    void Release(Vector2 at) {
        engine::Input::FeedPointer(false, at);
        Frames(1);
    }
    Player* p = nullptr;
    PlayerControl* control = nullptr;
};

TEST_F(ControlTest, HalfTheMaximumDragAimsAtHalfStrength) {
    Press({0.5f, 0.5f});
    Drag({0.5f, 0.0f});
    ASSERT_TRUE(control->isAiming());
    ASSERT_TRUE(p->IsAiming());
    EXPECT_NEAR(p->aimDirection().y, 0.5f, 1e-5f);
    EXPECT_NEAR(p->aimDirection().x, 0, 1e-6f);
    EXPECT_TRUE(control->_arrow->enabled());
    // The arrow runs through the fighter, its head in the dash direction.
    Vector3 c = p->transform().position() + Vector3(0, 0.8f, 0);
    EXPECT_NEAR(control->_arrow->GetPosition(2).y, c.y + 0.5f * 5, 1e-4f);
    EXPECT_NEAR(control->_arrow->GetPosition(0).y, c.y - 0.5f * 5, 1e-4f);

    Drag({0.5f, -1.5f});  // twice the maximum: clamped onto the same line
    EXPECT_NEAR(p->aimDirection().y, 1, 1e-5f);
    Release({0.5f, -1.5f});
    EXPECT_TRUE(p->IsDashing());
    EXPECT_FALSE(control->isAiming());
    EXPECT_FALSE(control->_arrow->enabled());
}

TEST_F(ControlTest, OnAPortraitWindowAThirdOfTheHeightIsAFullDragInEveryDirection) {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    engine::Screen::SetSize(540, 960);
    control->m_DragPerScreenHeight = 3;
    Press({0.5f, 0.6f});
    Drag({0.5f, 0.6f - 1.0f / 6});  // a sixth of the height: half strength
    ASSERT_TRUE(control->isAiming());
    EXPECT_NEAR(p->aimDirection().y, 0.5f, 1e-4f);
    Drag({0.5f, 0.6f - 1.0f / 3 - 0.2f});  // past a third: clamped at full strength
    EXPECT_NEAR(engine::Magnitude(p->aimDirection()), 1, 1e-4f);
    // The same 160 pixels sideways aim as hard as they do downwards.
    Drag({0.5f - 160.0f / 540, 0.6f});
    EXPECT_NEAR(p->aimDirection().x, 0.5f, 1e-4f);
    EXPECT_NEAR(p->aimDirection().y, 0, 1e-4f);
    Release({0.5f - 160.0f / 540, 0.6f});
    EXPECT_TRUE(p->IsDashing());
    engine::Screen::SetSize(w, h);
}

TEST_F(ControlTest, DownLeftDragDashesUpRight) {
    Press({0.6f, 0.6f});
    Drag({0.3f, 0.2f});
    Release({0.3f, 0.2f});
    ASSERT_TRUE(p->IsDashing());
    Vector3 v = Body(*p).velocity();
    EXPECT_NEAR(v.x, 18 * 0.3f, 1e-3f);
    EXPECT_NEAR(v.y, 18 * 0.4f, 1e-3f);
    EXPECT_GT(p->facing().x, 0.99f);
}

TEST_F(ControlTest, ShortDragOrReleaseWithoutAimingNeverDashes) {
    Press({0.5f, 0.5f});
    Drag({0.55f, 0.5f});  // within the 0.1 minimum
    EXPECT_FALSE(control->isAiming());
    Release({0.55f, 0.5f});
    EXPECT_FALSE(p->IsDashing());
}

TEST_F(ControlTest, FingerHeldThroughAKnockAimsTheFrameTheKnockEnds) {
    Press({0.5f, 0.5f});
    p->GotDamage({1, 0, 0}, 10, 4, false, 1);
    Drag({0.8f, 0.5f});
    EXPECT_FALSE(control->isAiming()) << "knocked: the fighter refuses";
    long knockEndFrame = -1;
    p->event_KnockEnd.Add([&] { knockEndFrame = engine::Time::frameCount(); });
    long aimFrame = -1;
    for (int i = 0; i < 240 && aimFrame < 0; ++i) {
        Frames(1);
        if (control->isAiming()) aimFrame = engine::Time::frameCount();
    }
    ASSERT_GE(knockEndFrame, 0);
    EXPECT_EQ(aimFrame, knockEndFrame);
    // The start is still the first press point.
    EXPECT_NEAR(p->aimDirection().x, -0.3f, 1e-5f);
}

TEST_F(ControlTest, DoubleTapWindow) {
    Press({0.5f, 0.5f});
    Release({0.5f, 0.5f});
    Frames(6);  // 0.15 s after the first press in all
    engine::Input::FeedPointer(true, {0.5f, 0.5f});
    Frames(1);
    EXPECT_TRUE(control->CheckUseSkill());
    EXPECT_FALSE(control->CheckUseSkill()) << "reading clears it";
    Release({0.5f, 0.5f});
    Frames(30);
    Press({0.5f, 0.5f});
    Release({0.5f, 0.5f});
    Frames(13);  // 0.25 s apart: a new sequence
    engine::Input::FeedPointer(true, {0.5f, 0.5f});
    Frames(1);
    EXPECT_FALSE(control->CheckUseSkill());
}

}  // namespace
