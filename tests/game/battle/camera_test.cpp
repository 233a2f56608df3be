// The battle camera: the fighters' weights in the target group, the shakes and the intro.
#include "engine/camera/camera_rig_system.hpp"
#include "engine/camera/camera_target_group.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "game/battle/camera_shake.hpp"
#include "game/battle/camera_target_group_control.hpp"
#include "game/battle/game_camera_manager.hpp"
#include "engine/render/camera.hpp"
#include "tests/game/battle/battle_fixture.hpp"

namespace battle_test {
namespace {

using gameplay::CameraTargetGroupControl;
using gameplay::GameCameraManager;

// The vertical rows fit a loss of 0.36 per unit above 10 or below -5: at 12 the weight is 1 - 2 *
// 0.36 = 0.28, and at -7.5 it is 1 - 2.5 * 0.36 = 0.1. Further out it stops at 0 and does not turn
// negative.
TEST(CameraWeights, FullInsideTheBandLessBeyondItAndAboveOrBelowTheLimits) {
    // This is a plain TEST without the battle fixture, so it resets the scene manager itself, here
    // and again at the end, to keep its group out of the tests that follow.
    engine::SceneManager::Reset();
    auto& go = engine::GameObject::Create("Group");
    go.AddComponent<engine::CameraTargetGroup>();
    auto& control = go.AddComponent<CameraTargetGroupControl>();
    struct Case {
        int entry;
        engine::Vector3 at;
        float weight;
    } cases[] = {
        {2, {0, 0, 0}, 1},          {2, {9.9f, 9.9f, 0}, 1},  {2, {-10, -5, 0}, 1},
        {2, {15, 0, 0}, 0.1f},      {2, {-15, 0, 0}, 0.1f},   {2, {16.67f, 0, 0}, 0},
        {2, {-18, 0, 0}, 0},        {2, {15, 40, 0}, 0.1f},   {2, {15, -40, 0}, 0.1f},  // height ignored out there
        {2, {0, 12, 0}, 0.28f},     {2, {0, -7.5f, 0}, 0.1f}, {2, {0, -10, 0}, 0},
        {3, {100, 100, 100}, 0},  // parked while waiting to respawn
    };
    for (auto& c : cases)
        EXPECT_NEAR(control.Weight(c.entry, c.at), c.weight, 1e-4f) << c.at.x << ", " << c.at.y;
    // Only entry 1 takes the extra weight, on top of the normal one: 1 + 0.5 at the centre, while
    // entry 2 at the same place stays at 1.
    control.m_P1WeightPlus = 0.5f;
    EXPECT_FLOAT_EQ(control.Weight(1, {0, 0, 0}), 1.5f) << "the player's extra weight";
    EXPECT_FLOAT_EQ(control.Weight(2, {0, 0, 0}), 1.0f);
    engine::SceneManager::Reset();
}

TEST_F(BattleTest, TheGroupHoldsTheStageThenThePlayerThenTheOpponentsReweightedEveryFrame) {
    Battle(4);
    LoadAndPlay();
    auto* cam = GameCameraManager::Instance();
    ASSERT_NE(cam, nullptr);
    // A reference to the group's own list, so the checks after later frames read the new weights
    // without fetching it again.
    auto& targets = cam->targetGroup->m_Targets();
    ASSERT_EQ(targets.size(), 5u);
    EXPECT_EQ(targets[0].target.get(), &gameplay::GameStage::Instance->transform());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(targets[static_cast<std::size_t>(i + 1)].target.get(), &fighter(i)->transform());

    // Kinematic, so that gravity and contacts do not move the fighter off x = 15 before its weight
    // is read. Fighter i sits in entry i + 1 because the stage holds entry 0.
    fighter(1)->rb()->SetIsKinematic(true);
    fighter(1)->rb()->SetPosition({15, 2, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(targets[0].weight, 0.5f);
    EXPECT_NEAR(targets[2].weight, 0.1f, 1e-4f);
    KnockOut(*fighter(2));
    Frames(1);
    EXPECT_EQ(targets[3].weight, 0) << "a fighter out of play lets go of the camera";
}

// Entry 1 is kept in view while the fighter it holds is in play, whichever fighter (or none)
// the entry is handed to between frames.
TEST_F(BattleTest, ThePlayersEntryIsKeptInViewWhileTheFighterItHoldsIsInPlay) {
    Battle(2);
    LoadAndPlay();
    auto& targets = GameCameraManager::Instance()->targetGroup->m_Targets();
    ASSERT_EQ(targets.size(), 3u);
    Frames(1);
    EXPECT_TRUE(targets[1].keepInView);
    // The flag is set by hand instead of throwing the fighter out, which keeps lives, respawns and
    // the other effects of a real out away from this check.
    fighter(0)->IsOut = true;
    Frames(1);
    EXPECT_FALSE(targets[1].keepInView) << "the player's fighter is out";
    fighter(0)->IsOut = false;
    // Fighter 0 is back in play before the entry moves to fighter 1. Code that still looked at the
    // player's fighter, and not at the one the entry holds, would set keepInView here and fail.
    fighter(1)->IsOut = true;
    targets[1].target = &fighter(1)->transform();
    Frames(1);
    EXPECT_FALSE(targets[1].keepInView) << "the entry now holds the other fighter, which is out";
    targets[1].target = &gameplay::GameStage::Instance->transform();
    Frames(1);
    EXPECT_FALSE(targets[1].keepInView) << "no fighter on the stage";
    // Handing the entry back to a fighter in play must switch the flag on again, which shows that
    // it is worked out anew and does not stick at false.
    targets[1].target = &fighter(0)->transform();
    Frames(1);
    EXPECT_TRUE(targets[1].keepInView);
}

TEST_F(BattleTest, ThePortraitFramingKeepsThePlayerAndEveryCountedFighterInView) {
    // Tests share the screen size, so the old one is kept here and put back at the end.
    const int w = engine::Screen::width(), h = engine::Screen::height();
    engine::Screen::SetSize(540, 960);
    Battle(4);
    LoadAndPlay();
    auto* manager = GameCameraManager::Instance();
    engine::VirtualCamera* vcam = manager->_shake->_vcam.get();
    engine::Camera* cam = engine::Camera::main();
    ASSERT_TRUE(vcam && cam);
    // The fighters must stay exactly where each case puts them, since the projection below uses
    // the case's positions and not the fighters' own.
    for (int i = 0; i < 4; ++i) fighter(i)->rb()->SetIsKinematic(true);
    // All positions lie inside the arena limits (20 to each side, 22 up, 15 down), so no case
    // knocks a fighter out and changes which entries count.
    struct Case {
        const char* what;
        engine::Vector3 at[4];  // the player first
    } cases[] = {
        {"all in a huddle", {{0, 0, 0}, {1.5f, 0, 0}, {-1.5f, 0, 0}, {0.5f, 2, 0}}},
        {"spread across the band", {{9.5f, 0, 0}, {-9.5f, 0, 0}, {0, 4, 0}, {-4, -2, 0}}},
        {"player beyond the band", {{14, 1, 0}, {-8, 0, 0}, {-6, 0, 0}, {-9, 3, 0}}},
        {"player far out, weight 0", {{19.5f, 2, 0}, {-9, 0, 0}, {-8, 0, 0}, {-9.5f, 2, 0}}},
        {"player thrown high", {{2, 16, 0}, {-3, -1, 0}, {4, -1, 0}, {0, 0, 0}}},
        {"player falling below", {{-6, -9, 0}, {8, 1, 0}, {9, 1, 0}, {7, 3, 0}}},
        {"player left, others right", {{-15, 0, 0}, {9, 0, 0}, {9.5f, 2, 0}, {8, -1, 0}}},
    };
    // A rig of the test's own, stepped by hand: 60 steps of 0.1 s give the camera 6 s to settle
    // while no game frame runs and no fighter moves.
    engine::CameraRigSystem rig;
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i) fighter(i)->rb()->SetPosition(c.at[i]);
        // One game frame after the move lets the group reweight its entries for the new positions
        // before the camera settles on them.
        Frames(1);
        for (int k = 0; k < 60; ++k) rig.Step(0.1f);  // long enough for the damping to settle
        // The fighters stand at z = 0, so the camera's absolute z is its distance from them.
        const float d = std::fabs(vcam->statePosition().z);
        EXPECT_GE(d, vcam->minDistance - 0.01f) << c.what;
        EXPECT_LE(d, vcam->maxDistance + 0.01f) << c.what;
        auto& targets = manager->targetGroup->m_Targets();
        for (int i = 0; i < 4; ++i) {
            // Feet and head; fighters that no longer count may leave the view, the player never.
            if (i > 0 && targets[static_cast<std::size_t>(i + 1)].weight <= 0) continue;
            if (i > 0 && d >= vcam->maxDistance - 0.01f) continue;  // at the far limit only the player is promised
            for (float up : {0.0f, 1.8f}) {
                const engine::Vector3 v = cam->WorldToViewportPoint(c.at[i] + engine::Vector3(0, up, 0));
                // A margin of 3% is kept on each side of the view. The test on z is needed as
                // well, because a point behind the camera can still project to x and y between 0
                // and 1.
                EXPECT_TRUE(v.x > 0.03f && v.x < 0.97f && v.y > 0.03f && v.y < 0.97f && v.z > 0)
                    << c.what << ": fighter " << i << " at viewport " << v.x << ", " << v.y;
            }
        }
    }
    engine::Screen::SetSize(w, h);
}

TEST_F(BattleTest, ShakesFollowTheTriggersAndALaterShakeCutsAnEarlierOneShort) {
    Battle(2);
    LoadAndPlay();
    auto* cam = GameCameraManager::Instance();
    engine::VirtualCamera* vcam = cam->_shake->_vcam.get();
    ASSERT_NE(vcam, nullptr);

    // The last argument chooses the strength, 4 for true and 2 for false. The gain is read with no
    // frame in between, so the shake has to start inside the Raise call.
    gameplay::IDamage::onGotDamage.Raise({0, 0, 0}, 10, true);
    EXPECT_EQ(vcam->amplitudeGain, 4);
    Frames(static_cast<int>(0.12f / kDt));
    EXPECT_EQ(vcam->amplitudeGain, 0) << "0.1 s";
    gameplay::IDamage::onGotDamage.Raise({0, 0, 0}, 10, false);
    EXPECT_EQ(vcam->amplitudeGain, 2);

    // The weaker hit's 0.1 s shake is still running here. Its end must not silence the knock-out
    // shake, which is why the gain is read again 0.3 s later and must still be 10.
    gameplay::player::PlayerEvent::OnOut.Raise();
    EXPECT_EQ(vcam->amplitudeGain, 10);
    Frames(static_cast<int>(0.3f / kDt));
    EXPECT_EQ(vcam->amplitudeGain, 10) << "still in the 0.7 s knock-out shake";
    // The later shake wins even though it is weaker, 2 against 10. The gain is read about 0.3 +
    // 0.32 = 0.62 s after the knock-out, before that shake's 0.7 s are over, so a 0 can only come
    // from the clash's own end.
    gameplay::player::PlayerEvent::AttackCrash.Raise();
    EXPECT_EQ(vcam->amplitudeGain, 2);
    Frames(static_cast<int>(0.32f / kDt));
    EXPECT_EQ(vcam->amplitudeGain, 0) << "the clash's 0.3 s replaced the rest of the knock-out shake";
}

TEST_F(BattleTest, WithoutAShakeOnTheActiveCameraShakesDoNothing) {
    Battle(2);
    LoadAndPlay();
    auto* cam = GameCameraManager::Instance();
    // The camera is reached through the shake component, so its pointer has to be taken before
    // that component is destroyed.
    engine::VirtualCamera* vcam = cam->_shake->_vcam.get();
    engine::Destroy(cam->_shake.get());
    // A frame passes so that the destruction takes effect. The assert after it makes sure the
    // event really meets a missing shake.
    Frames(1);
    ASSERT_FALSE(cam->_shake);
    gameplay::player::PlayerEvent::OnOut.Raise();
    EXPECT_EQ(vcam->amplitudeGain, 0);
}

// The player is shown for 0.8 s and each of the three opponents for 0.5 s, so the changes fall at
// 0, 0.8, 1.3 and 1.8 s and the intro ends at 0.8 + 3 * 0.5 = 2.3 s.
TEST_F(BattleTest, TheIntroShowsThePlayerThenEachOpponentInsideTheCountdown) {
    Battle(4, false, true);
    Load();
    auto* cam = GameCameraManager::Instance();
    engine::VirtualCamera* intro = cam->_VCamIntro.get();
    ASSERT_FALSE(intro->gameObject().activeSelf());
    ASSERT_TRUE(RunUntil([&] { return intro->gameObject().activeSelf(); }, 2));
    const float start = engine::Time::time();
    std::vector<std::pair<float, engine::Transform*>> shown;
    // The 4 s limit ends the loop if the intro camera never switches off, so that the test fails
    // on the time check and does not hang.
    while (intro->gameObject().activeSelf() && engine::Time::time() - start < 4) {
        // An entry is added only when the followed transform changes, so the list holds one start
        // time per fighter shown and not one per frame.
        if (shown.empty() || shown.back().second != intro->follow.get())
            shown.emplace_back(engine::Time::time() - start, intro->follow.get());
        Frames(1);
    }
    // Each wait ends on the first frame after its time, so the steps may run a frame late each.
    EXPECT_NEAR(engine::Time::time() - start, 2.3f, 5 * kDt);
    ASSERT_EQ(shown.size(), 4u);
    const float at[] = {0, 0.8f, 1.3f, 1.8f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(shown[static_cast<std::size_t>(i)].second, &fighter(i)->transform());
        EXPECT_NEAR(shown[static_cast<std::size_t>(i)].first, at[i], 4 * kDt);
    }
    EXPECT_FALSE(battle()->isPlay()) << "the intro ends before the 3.5 s countdown";
}

}  // namespace
}  // namespace battle_test
