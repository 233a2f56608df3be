// A fighter on the test arena: aiming and dashing, stamina, the fall clamp, ledges and god mode.
#include <gtest/gtest.h>

#include <vector>

#include "game/fighter/cooldown.hpp"
#include "game/fighter/player_attack_area.hpp"
#include "game/fighter/player_character.hpp"
#include "tests/game/fighter/fighter_test_support.hpp"

using namespace gameplay;
using engine::Vector3;

namespace {

class MovementTest : public FighterEngineTest {
protected:
    // A fighter standing on the arena's ground, settled and past the start-up cooldowns.
    Player& Standing(Vector3 at = {0, 0.05f, 0}, int id = 0) {
        Player& p = Fighter(at, id);
        Frames(40);
        EXPECT_TRUE(p.IsGround());
        return p;
    }
};

TEST_F(MovementTest, AimLengthFloorForDamageAndTimeButNotSpeed) {
    Arena();
    Player& p = Standing();
    int dashStarts = 0, hubDashStarts = 0;
    p.event_DashStart.Add([&] { ++dashStarts; });
    player::PlayerEvent::DashStart.Add([&] {
        EXPECT_EQ(dashStarts, 1) << "the fighter's own event comes first";
        ++hubDashStarts;
    });
    AimAndDash(p, {0.05f, 0, 0});
    const PlayerState& s = p.state();
    float charge = s.exChargTimes;
    EXPECT_NEAR(s.attackInfo.damagePoints, 0.1f * 10 * (1 + charge), 1e-5f);
    EXPECT_NEAR(p.dashingTime(), 0.1f, 1e-6f);
    EXPECT_NEAR(Body(p).velocity().x, 18 * 0.05f, 1e-4f) << "the velocity keeps the raw aim";
    EXPECT_EQ(s.attackInfo.direction, Vector3(0.05f, 0, 0));
    EXPECT_EQ(s.lastAttackerID, -1);
    EXPECT_EQ(p.gameObject().layer(), Player::layer_dashing);
    EXPECT_FALSE(Body(p).useGravity());
    EXPECT_TRUE(p.attackArea()->isActive());
    EXPECT_EQ(p.DashRemaining, 2) << "one charge spent from a full three";
    EXPECT_EQ(hubDashStarts, 1);
    EXPECT_TRUE(p.dashCooldown()->isCoolingDown);

    Frames(12);  // 0.2 s: the 0.1 s dash is over
    EXPECT_FALSE(p.IsDashing());
    EXPECT_FALSE(p.attackArea()->isActive());
    EXPECT_EQ(p.gameObject().layer(), Player::layer_player);
    EXPECT_TRUE(Body(p).useGravity());
}

TEST_F(MovementTest, ZeroAimHoversInPlaceWithTheAttackAreaOn) {
    Player& p = Fighter({0, 5, 0});  // in the air: gravity would show at once
    Frames(2);
    Body(p).SetVelocity(Vector3(0));
    Vector3 before = p.transform().position();
    AimAndDash(p, {0, 0, 0});
    Frames(4);  // 0.067 s, inside the 0.1 s floor
    EXPECT_TRUE(p.IsDashing());
    EXPECT_TRUE(p.attackArea()->isActive());
    EXPECT_NEAR(engine::Distance(p.transform().position(), before), 0, 1e-3f);
    Frames(6);
    EXPECT_FALSE(p.IsDashing());
}

// Aiming turns the fighter and its figure to each new direction, a repeated one included.
TEST_F(MovementTest, AimingFacesEveryDirectionAskedInTurn) {
    Arena();
    Player& p = Standing();
    ASSERT_TRUE(p.StartAiming());
    engine::Transform& figure = p.playerCharacter->transform();
    for (Vector3 aim : {Vector3(1, 0.5f, 0.2f), Vector3(1, 0.5f, 0.2f), Vector3(-1, 0, 0.4f), Vector3(1, 0.5f, 0.2f)}) {
        ASSERT_TRUE(p.OnAiming(aim));
        const Vector3 d = engine::Normalized(aim);
        const Vector3 flat(d.x, 0, d.z);
        EXPECT_NEAR(glm::dot(p.transform().forward(), engine::Normalized(flat)), 1, 1e-5f);
        EXPECT_NEAR(glm::dot(figure.forward(), engine::Normalized(flat)), 1, 1e-5f);
    }
    // Turned away by something else in between (the figure itself, or the fighter without its
    // figure), the same aim as before still turns the figure back.
    const Vector3 last = engine::Normalized(Vector3(1, 0, 0.4f));
    for (engine::Transform* turned : {&figure, &p.transform()}) {
        ASSERT_TRUE(p.OnAiming(last));
        turned->SetLocalRotation(engine::Euler(Vector3(0, 70, 0)));
        p.playerCharacter->FacingDirection(last);
        EXPECT_NEAR(glm::dot(figure.forward(), last), 1, 1e-5f);
    }
}

TEST_F(MovementTest, StaminaRefusalAndRegenerationByPlace) {
    Arena();
    Player& p = Standing();
    p.DashRemaining = 0.99f;
    EXPECT_FALSE(p.StartAiming());
    EXPECT_FALSE(p.IsAiming());
    p.DashRecovery(0.01f);
    EXPECT_TRUE(p.StartAiming());
    p.StopAiming();

    auto regenOver = [&](int frames) {
        p.DashRemaining = 0;
        Frames(frames);
        return p.DashRemaining;
    };
    // Stamina speed 0.5 per second before the multiplier; 6 frames are 0.1 s.
    EXPECT_NEAR(regenOver(6), 0.5f * 8 * 0.1f, 1e-4f) << "on the ground";
    p.state().isGod = true;
    EXPECT_NEAR(regenOver(1), 0.5f * 8 * 15 / 60.0f, 1e-4f) << "god mode on the ground";
    p.state().isGod = false;
    Skill(p).isUsing = true;
    EXPECT_EQ(regenOver(6), 0) << "not while a skill is in use";
    Skill(p).isUsing = false;

    p.LedgeGrab({0, 3, 0});
    Frames(2);  // the ground probe sees the fighter is no longer on the ground
    ASSERT_FALSE(p.IsGround());
    EXPECT_NEAR(regenOver(6), 0.5f * 6 * 0.1f, 1e-4f) << "hanging from a ledge";
    p.StopLedgeGrab();
    p.transform().SetPosition({0, 30, 0});
    Body(p).SetPosition({0, 30, 0});
    Frames(2);
    ASSERT_FALSE(p.IsGround());
    EXPECT_NEAR(regenOver(6), 0.5f * 1 * 0.1f, 1e-4f) << "in the air";

    p.DashRemaining = 3;
    Frames(6);
    EXPECT_EQ(p.DashRemaining, 3) << "never above the capacity";
}

TEST_F(MovementTest, KnockEndGivesOneChargeAtOnceAndLandedKnocksRecoverFaster) {
    Arena();
    Player& p = Standing();
    Player& q = Fighter({0, 40, 0}, 1);  // thrown high: still flying when p's knock ends
    Frames(2);
    p.DashRemaining = 0;
    float before = -1, atEnd = -1;
    int endFrame = -1, frame = 0;
    p.event_KnockEnd.Add([&] {
        atEnd = p.DashRemaining;
        endFrame = frame;
    });
    p.GotDamage({0, -1, 0}, 10, 4, false, 1);  // pressed into the ground: it lands at once
    q.GotDamage({0, 1, 0}, 10, 4, false, 0);
    for (; frame < 120 && endFrame < 0; ++frame) {
        before = p.DashRemaining;
        Frames(1);
    }
    ASSERT_GE(endFrame, 0);
    EXPECT_NEAR(atEnd - before, 1, 1e-5f) << "the charge comes before this frame's regeneration";
    // 0.308 s of knock, ten times faster on the ground: over well before the flying one.
    EXPECT_TRUE(q.IsKnocked());
    EXPECT_FALSE(q.IsGround());
}

TEST_F(MovementTest, FallSpeedIsHeldAtTen) {
    Player& p = Fighter({0, 200, 0});
    Frames(120);  // 2 s: unclamped this would be 19.6 units per second
    float y0 = p.transform().position().y;
    float minVy = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        minVy = std::min(minVy, Body(p).velocity().y);
    }
    float fallen = y0 - p.transform().position().y;
    EXPECT_NEAR(fallen, 10, 0.3f);
    // Gravity adds one step's worth after the clamp before the next clamp.
    EXPECT_GE(minVy, -10 - 9.81f * 0.02f - 1e-3f);
    EXPECT_FALSE(p.IsGround());
}

TEST_F(MovementTest, GrabsALedgeOneUnitBelowTheMarker) {
    Arena();
    Player& p = Fighter({6.2f, 1.5f, 0});
    p.SetFaceDirection({-1, 0, 0});
    int grabs = 0;
    p.event_LedgeGrab.Add([&] { ++grabs; });
    ASSERT_GE(FramesUntil([&] { return p.IsLedgeGrabbing(); }, 120), 0);
    EXPECT_EQ(grabs, 1);
    EXPECT_NEAR(p.transform().position().x, 5.3f, 1e-4f);
    EXPECT_NEAR(p.transform().position().y, -1, 1e-4f);
    EXPECT_TRUE(Body(p).isKinematic());
    Frames(60);
    EXPECT_TRUE(p.IsLedgeGrabbing()) << "it hangs until it dashes";
    EXPECT_NEAR(p.transform().position().y, -1, 1e-4f);
    EXPECT_EQ(grabs, 1);

    // Dashing off releases it.
    AimAndDash(p, {0.6f, 0.8f, 0});
    EXPECT_FALSE(p.IsLedgeGrabbing());
    EXPECT_FALSE(Body(p).isKinematic());
    EXPECT_GT(Body(p).velocity().y, 10);
}

TEST_F(MovementTest, NoLedgeGrabWhileDashingButRightAfter) {
    Arena();
    // Level with the right ledge marker, to its right, dashing left past it.
    Player& p = Fighter({9.5f, -0.75f, 0});
    Frames(1);
    Body(p).SetUseGravity(false);
    std::vector<std::string> order;
    p.event_DashEnd.Add([&] { order.push_back("dash end"); });
    p.event_LedgeGrab.Add([&] { order.push_back("grab"); });
    long dashEndStep = -1, grabStep = -1;
    p.event_DashEnd.Add([&] { dashEndStep = static_cast<long>(engine::PhysicsWorld::Instance().stepCount()); });
    p.event_LedgeGrab.Add([&] { grabStep = static_cast<long>(engine::PhysicsWorld::Instance().stepCount()); });
    AimAndDash(p, {-1, 0, 0});
    while (p.IsDashing()) {
        EXPECT_FALSE(p.IsLedgeGrabbing());
        Frames(1);
    }
    ASSERT_LT(p.transform().position().x, 6.4f) << "the dash passed within a unit of the marker";
    Frames(3);
    ASSERT_TRUE(p.IsLedgeGrabbing());
    EXPECT_EQ(order, (std::vector<std::string>{"dash end", "grab"}));
    EXPECT_EQ(grabStep, dashEndStep + 1) << "grabbed on the first physics step after the dash";
    EXPECT_NEAR(p.transform().position().y, -1, 1e-4f);
}

TEST_F(MovementTest, RidesACarryingPlatformAndLetsGoTheStepItIsGone) {
    auto& platform = Ground({0, 2, 0}, {3, 0.4f, 4}, PhysicsLayers::kCarrier);
    auto& platformBody = platform.AddComponent<engine::Rigidbody>();
    platformBody.SetIsKinematic(true);
    Player& p = Fighter({0, 2.1f, 0});
    ASSERT_GE(FramesUntil([&] { return p.IsGround(); }, 60), 0);
    EXPECT_EQ(p.transform().parent(), &platform.transform());
    // The platform moves 1 unit: the fighter goes with it.
    float x0 = p.transform().position().x, px0 = platform.transform().position().x;
    for (int i = 0; i < 20; ++i) {
        platformBody.MovePosition(platform.transform().position() + Vector3(0.05f, 0, 0));
        Frames(1);
    }
    float carried = platform.transform().position().x - px0;
    EXPECT_GT(carried, 0.5f);
    EXPECT_NEAR(p.transform().position().x - x0, carried, 0.02f);
    // The platform vanishes: detached in the step the probe finds nothing.
    platform.GetComponent<engine::BoxCollider>()->SetEnabled(false);
    bool detached = false;
    for (int i = 0; i < 10 && !detached; ++i) {
        Frames(1);
        detached = !p.IsGround();
        if (detached) {
            EXPECT_EQ(p.transform().parent(), nullptr) << "never airborne while still carried";
        } else {
            EXPECT_EQ(p.transform().parent(), &platform.transform());
        }
    }
    EXPECT_TRUE(detached);
}

TEST_F(MovementTest, GodModeWaitsForTheBattleAndIsNotExtended) {
    Arena();
    FakeBattle& battle = Battle(false);
    Player& p = Standing();
    int cooldownRestarts = Skill(p).cooldownStarts;
    p.GodMode(1);
    EXPECT_TRUE(p.state().isGod);
    EXPECT_EQ(Skill(p).cooldownStarts, cooldownRestarts + 1);
    Frames(180);  // a 3 s countdown
    EXPECT_TRUE(p.state().isGod) << "the time counts only once the battle plays";
    battle.playing = true;
    Frames(30);
    p.GodMode(10);  // running: ignored, not extended
    Frames(24);
    EXPECT_TRUE(p.state().isGod);
    Frames(12);
    EXPECT_FALSE(p.state().isGod) << "one second of battle after the start";
    EXPECT_EQ(Skill(p).cooldownStarts, cooldownRestarts + 1);
}

}  // namespace
