// Hazards: idle until the battle runs, moving and vanishing platforms, wind, fire and electric
// ticks with their shared pause, laser guns and their bolts.
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/null/null_renderer.hpp"
#include "engine/render/renderer_component.hpp"
#include "game/stage/hazard_pulse.hpp"
#include "game/stage/stage_env_wind.hpp"
#include "game/stage/stage_platform.hpp"
#include "game/stage/stage_platform_disappeared.hpp"
#include "game/stage/stage_platform_moving.hpp"
#include "game/stage/stage_trap_electric_platform.hpp"
#include "game/stage/stage_trap_fire.hpp"
#include "game/stage/stage_trap_laser_gun.hpp"
#include "game/stage/stage_trap_laser_gun_laser.hpp"
#include "stage_test_support.hpp"

namespace stage_test {
namespace {

using gameplay::TrapPhase;

// Builds ground, platforms and hazards by hand at known positions, so the tests can compare
// against exact numbers instead of searching a generated arena.
class HazardTest : public StageTest {
protected:
    // A platform built like the arena's: its object at the middle of the top face.
    static gameplay::StagePlatform& Platform(Vector3 top, float length, engine::Transform* parent = nullptr) {
        auto& go = GameObject::Create("Platform", parent);
        go.SetLayer(gameplay::PhysicsLayers::kGround);
        go.transform().SetLocalPosition(top);
        // The box is 0.5 high and its centre lies 0.25 below the object, which puts the top face
        // at the object's own height: a platform at y 5 fills 4.5 to 5.
        const Vector3 size(length, 0.5f, 3);
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetCenter(Vector3(0, -0.25f, 0));
        box.SetSize(size);
        // The model is a child of its own, so it can be hidden while the collider on the parent
        // goes on carrying fighters.
        auto& model = engine::CreatePrimitive(engine::PrimitiveType::Box, "Model", &go.transform());
        model.transform().SetLocalPosition(Vector3(0, -0.25f, 0));
        model.transform().SetLocalScale(size);
        auto& p = go.AddComponent<gameplay::StagePlatform>();
        // Linked by hand, as there is no prefab here to do it; model() and boxCollider() are how
        // the tests look at these two later.
        p._model = &model.transform();
        p._collider = &box;
        return p;
    }
    template <class T>
    static T& Place(const char* prefab, engine::Transform* parent, Vector3 local = Vector3(0), Vector3 up = engine::vec3::up) {
        GameObject* go = engine::Instantiate(prefab, parent);
        EXPECT_NE(go, nullptr);
        // The position is local to the parent, so a hazard on a platform is given relative to the
        // middle of its top face.
        go->transform().SetLocalPosition(local);
        // Only the sign of up.y counts: anything pointing down is turned by 180 degrees, and every
        // other direction stays upright. A test that wants a sideways hazard turns it itself.
        if (up.y < 0) go->transform().SetLocalRotation(engine::AngleAxis(180, engine::vec3::forward));
        return *go->GetComponent<T>();
    }
    // A fighter hanging still in the air, so only the hazard under test moves it.
    gameplay::Player& Floating(Vector3 at, int id) {
        gameplay::Player& p = Fighter(at, id);
        p.rb()->SetUseGravity(false);
        return p;
    }
};

// The same set of hazards is watched twice: twelve seconds with the battle not yet playing, in
// which nothing may change, then fifteen seconds of play, in which each of them must act at least
// once.
TEST_F(HazardTest, NothingMovesBlinksBlowsBurnsOrAimsBeforeTheBattleRuns) {
    League(10);
    FakeBattle& battle = Battle(false);
    auto& ground = Ground(Vector3(0), Vector3(20, 4, 4));
    auto& mover = Platform(Vector3(-6, 5, 0), 4);
    mover.AddRandomMove();
    auto& vanisher = Platform(Vector3(6, 5, 0), 4);
    vanisher.AddRandomDisappeared();
    auto& electric = Platform(Vector3(0, 8, 0), 4);
    auto& shock = Place<gameplay::Stage_TrapElectricPlatform>(gameplay::StagePrefabs::kElectricPlatform, &electric.transform());
    auto& fire = Place<gameplay::Stage_TrapFire>(gameplay::StagePrefabs::kTrapFire, &ground.transform(), Vector3(-3, 0, 0));
    auto& gun = Place<gameplay::Stage_TrapLaserGun>(gameplay::StagePrefabs::kLaserGun, &ground.transform(), Vector3(3, 0, 0));
    auto* windObj = engine::Instantiate(gameplay::StagePrefabs::kEnvWind);
    auto& wind = *windObj->GetComponent<gameplay::Stage_EnvWind>();
    // The one fighter in this battle hangs above the gun on the ground, so that the gun has
    // something to shoot at in the second half.
    battle.fighters.push_back(&Floating(Vector3(0, 12, 0), 0));

    // One frame passes before the reference poses are taken, so that whatever the objects set up
    // at their start does not count as movement.
    Frames(1);
    const Vector3 moverAt = mover.transform().localPosition();
    const Vector3 barrel = gun._gunHead->forward();
    auto* vanishModel = &vanisher.model()->gameObject();
    // 12 x 60 frames are twelve seconds. The checks inside are assertions, so a hazard that starts
    // early is reported once, with its frame, and not in hundreds of lines.
    for (int frame = 0; frame < 12 * 60; ++frame) {
        Frames(1);
        ASSERT_EQ(mover.transform().localPosition(), moverAt) << frame;
        ASSERT_TRUE(vanishModel->activeSelf()) << frame;
        ASSERT_TRUE(vanisher.boxCollider()->enabled()) << frame;
        ASSERT_EQ(fire.phase(), TrapPhase::Idle);
        ASSERT_FALSE(fire._glow->activeSelf());
        ASSERT_FALSE(fire._fire->activeSelf());
        ASSERT_FALSE(fire._collider->enabled());
        ASSERT_EQ(shock.phase(), TrapPhase::Idle);
        ASSERT_FALSE(shock._warning->activeSelf());
        ASSERT_FALSE(shock._boxCollider->enabled());
        ASSERT_FALSE(gun.charging());
        ASSERT_EQ(gun.shots(), 0);
        ASSERT_EQ(gun._gunHead->forward(), barrel);
        ASSERT_FALSE(wind._blowing);
        ASSERT_FALSE(wind._windPlane->enabled());
    }

    // Switched on while the objects already exist: hazards that have been waiting must notice it
    // by themselves.
    battle.playing = true;
    bool moved = false, gone = false, fireBurned = false, shocked = false, blew = false;
    for (int frame = 0; frame < 15 * 60; ++frame) {
        Frames(1);
        // The flags are only ever set, never cleared, because these states come and go; a burn
        // that is over before the last frame still counts.
        moved |= mover.transform().localPosition() != moverAt;
        gone |= !vanisher.boxCollider()->enabled();
        fireBurned |= fire.phase() == TrapPhase::Burning;
        shocked |= shock.phase() == TrapPhase::Burning;
        blew |= wind._blowing;
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(gone);
    EXPECT_TRUE(fireBurned);
    EXPECT_TRUE(shocked);
    EXPECT_TRUE(blew);
    EXPECT_GE(gun.shots(), 1);
}

// The warning glow is only drawn: with nothing to draw it the material is left alone, and the
// throb starts with the first frame that has a renderer.
TEST_F(HazardTest, AWarningThrobsOnlyWhileSomethingDraws) {
    auto& go = engine::CreatePrimitive(engine::PrimitiveType::Box, "Warning");
    auto* renderer = go.GetComponent<engine::RendererComponent>();
    // Taken before the pulse makes its own material, so that this is the one other objects would
    // share and whose alpha must not change.
    const auto shared = renderer->sharedMaterial();
    auto& pulse = go.AddComponent<gameplay::HazardPulse>();
    pulse.MakeOwnMaterial();
    const float before = renderer->material().GetFloat("_Alpha");
    Frames(10);
    EXPECT_EQ(renderer->material().GetFloat("_Alpha"), before);
    EXPECT_EQ(shared->GetFloat("_Alpha"), before) << "the shared material is never touched";

    engine::NullRenderer null;
    engine::Renderer::Set(&null);
    Frames(1);
    const float first = renderer->material().GetFloat("_Alpha");
    Frames(3);
    const float later = renderer->material().GetFloat("_Alpha");
    // The renderer is a local object, so the global pointer to it is cleared before the test ends
    // and it goes out of scope.
    engine::Renderer::Set(nullptr);
    for (float a : {first, later}) {
        EXPECT_GE(a, pulse.minAlpha - 1e-6f);
        EXPECT_LE(a, pulse.maxAlpha + 1e-6f);
    }
    // The bounds above would also hold for an alpha that stands still; two different samples show
    // that it moves.
    EXPECT_NE(first, later);
}

// With no controller in the scene there is nothing to wait for, so the hazards treat the battle as
// running from their first frame.
TEST_F(HazardTest, WithoutABattleControllerTheCyclesStartAtOnce) {
    auto& ground = Ground(Vector3(0), Vector3(20, 4, 4));
    auto& fire = Place<gameplay::Stage_TrapFire>(gameplay::StagePrefabs::kTrapFire, &ground.transform());
    auto& gun = Place<gameplay::Stage_TrapLaserGun>(gameplay::StagePrefabs::kLaserGun, &ground.transform(), Vector3(4, 0, 0));
    Frames(1);
    // Already resting after one frame: the idle phase is left without any battle having started.
    EXPECT_EQ(fire.phase(), TrapPhase::Rest);
    // Brackets the one-second wait: about 0.9 seconds in, the gun is not ready, and about 1.1
    // seconds in, it is.
    Seconds(0.9f);
    EXPECT_FALSE(gun._ready);
    Seconds(0.2f);
    EXPECT_TRUE(gun._ready);  // laser guns wait their one second first
    // About 5.1 seconds have passed by now and the fire is warning; 1.5 seconds later, at about
    // 6.6, it burns. Changed rest or warning times would move these two sampling points.
    Seconds(4.0f);
    EXPECT_EQ(fire.phase(), TrapPhase::Warning);
    EXPECT_TRUE(fire._glow->activeSelf());
    Seconds(1.5f);
    EXPECT_EQ(fire.phase(), TrapPhase::Burning);
    EXPECT_TRUE(fire._collider->enabled());
    EXPECT_FALSE(fire._glow->activeSelf());
}

TEST_F(HazardTest, AMovingPlatformsEndIsExactlyTwoUnitsAwayAndItNeverDrifts) {
    int horizontal = 0, vertical = 0;
    // Direction and time are drawn at random, so a dozen fixed seeds are tried, and the counts at
    // the end make sure that both axes came up.
    for (int seed = 0; seed < 12; ++seed) {
        SCOPED_TRACE(seed);
        engine::SceneManager::Reset();
        engine::PhysicsWorld::Instance().Reset();
        engine::Random::InitState(40 + static_cast<std::uint64_t>(seed));
        auto& container = GameObject::Create("Platforms");
        // The platform gets a parent because its start, end and movement are all measured in local
        // positions.
        auto& platform = Platform(Vector3(3, 6, 0), 4, &container.transform());
        platform.AddRandomMove();
        auto& moving = *platform.GetComponent<gameplay::Stage_PlatformMoving>();
        Frames(1);
        EXPECT_EQ(platform.gameObject().name(), "platform_moving");
        EXPECT_EQ(moving._stPos, Vector3(3, 6, 0));
        const Vector3 d = moving._enPos - moving._stPos;
        // With one of the two components zero, this makes the end exactly two units away along one
        // axis: from (3, 6) to (5, 6) or (3, 4), for example.
        EXPECT_EQ(std::abs(d.x) + std::abs(d.y), 2.0f);
        EXPECT_TRUE(d.x == 0 || d.y == 0);
        EXPECT_EQ(d.z, 0.0f);
        (d.x != 0 ? horizontal : vertical)++;
        EXPECT_GE(moving._time, 2.0f);
        EXPECT_LE(moving._time, 4.0f);

        // Thirty seconds of gliding: always on the segment, always where the elapsed time says.
        float farthest = 0;
        // One way takes at most 4 seconds, so thirty seconds hold at least three full trips there
        // and back, long enough for an error that builds up to show.
        for (int frame = 0; frame < 30 * 60; ++frame) {
            Frames(1);
            const Vector3 at = platform.transform().localPosition();
            // The platform must stand where its clock puts it on every frame. A position moved on
            // by small steps would slowly part from this.
            ASSERT_NEAR(engine::Distance(at, moving.LocalPositionAt(moving._t)), 0, 1e-4f);
            farthest = std::max(farthest, engine::Distance(at, moving._stPos));
            // The distances to both ends add up to 2 only for a point on the segment between them;
            // beyond an end or beside the line the sum is larger.
            ASSERT_LE(engine::Distance(at, moving._stPos) + engine::Distance(at, moving._enPos), 2.0001f);
        }
        EXPECT_NEAR(farthest, 2.0f, 0.01f);
        // Half a period in, it is at the far end (within the 3.141-for-pi rounding).
        EXPECT_NEAR(engine::Distance(moving.LocalPositionAt(moving._time), moving._enPos), 0, 1e-5f);
    }
    EXPECT_GT(horizontal, 0);
    EXPECT_GT(vertical, 0);
}

// Follows one platform through its first cycle: solid and visible, blinking but still solid, gone,
// and back. The times of the changes are then compared with the component's own settings.
TEST_F(HazardTest, AVanishingPlatformHoldsWhileBlinkingAndDropsOnlyWhenGone) {
    auto& platform = Platform(Vector3(0, 5, 0), 4);
    platform.AddRandomDisappeared();
    auto& cycle = *platform.GetComponent<gameplay::Stage_PlatformDisappeared>();
    Frames(1);
    EXPECT_EQ(platform.gameObject().name(), "platform_disappear");
    EXPECT_GE(cycle.visTimes, 3.0f);
    EXPECT_LE(cycle.disTimes, 5.0f);
    GameObject& model = platform.model()->gameObject();
    int hiddenWhileSolid = 0, goneFrames = 0, flips = 0;
    bool wasVisible = true;
    // A negative value means not seen yet. Each is written only once, so all three describe the
    // first cycle even if a second one begins within the sixteen seconds.
    float firstFlip = -1, firstGone = -1, backAt = -1;
    for (int frame = 0; frame < 16 * 60; ++frame) {
        Frames(1);
        const bool visible = model.activeSelf(), solid = platform.boxCollider()->enabled();
        // Hiding counts as a flip only while the collider is on, so the final disappearance is
        // left out. The return does count as one, but firstFlip is set long before that.
        if (visible != wasVisible && solid) {
            ++flips;
            if (firstFlip < 0) firstFlip = engine::Time::time();
        }
        wasVisible = visible;
        if (!visible && solid) ++hiddenWhileSolid;
        if (!solid) {
            ++goneFrames;
            EXPECT_FALSE(visible);
            if (firstGone < 0) firstGone = engine::Time::time();
        } else if (firstGone >= 0 && backAt < 0) {
            backAt = engine::Time::time();
            EXPECT_TRUE(visible);
        }
    }
    // The platform exists from the beginning of the test, so the time of the first flip can be
    // compared directly with how long it stays visible. The tolerance is three frames.
    EXPECT_NEAR(firstFlip, cycle.visTimes, 0.05f);
    EXPECT_GT(flips, 20);             // it blinks...
    EXPECT_GT(hiddenWhileSolid, 10);  // ...and keeps holding fighters up while it does
    EXPECT_NEAR(firstGone - firstFlip, 2.0f, 0.1f);
    EXPECT_NEAR(backAt - firstGone, cycle.disTimes, 0.05f);
    EXPECT_GT(goneFrames, 0);
}

TEST_F(HazardTest, WindPassesGodModeByAndPushesHeavierFightersLess) {
    FakeBattle& battle = Battle(true);
    gameplay::Player& plain = Floating(Vector3(-6, 8, 0), 0);
    gameplay::Player& god = Floating(Vector3(0, 8, 0), 1);
    gameplay::Player& heavy = Floating(Vector3(6, 8, 0), 2);
    god.state().isGod = true;
    heavy.state().weight_mult = 2;
    battle.fighters = {&plain, nullptr, &god, &heavy};  // a missing entry is skipped
    GameObject* windObj = engine::Instantiate(gameplay::StagePrefabs::kEnvWind);
    windObj->SetActive(false);  // switched on again below, with the test's ranges
    auto& wind = *windObj->GetComponent<gameplay::Stage_EnvWind>();
    // Equal minimum and maximum take the chance out of each range: half a second of calm, strength
    // 4, a gust of three seconds.
    wind.minWindDelay = wind.maxWindDelay = 0.5f;
    wind.minWindStr = wind.maxWindStr = 4;
    wind.minWindTime = wind.maxWindTime = 3;
    windObj->SetActive(true);
    Frames(1);
    EXPECT_FALSE(wind._blowing);  // calm first
    while (!wind._blowing) Frames(1);
    EXPECT_NEAR(engine::Time::time(), 0.5f, 0.05f);
    // Measured from the moment the gust starts. One second later it still has about two to go, so
    // the whole stretch lies inside it.
    const Vector3 p0 = plain.transform().position(), g0 = god.transform().position(), h0 = heavy.transform().position();
    Seconds(1.0f);
    ASSERT_TRUE(wind._blowing);
    // Only the size is fixed, as the wind may blow to either side; the checks on movement below
    // use the sign it really has.
    EXPECT_EQ(std::abs(wind.windDir.x), 4.0f);
    EXPECT_TRUE(wind._windPlane->enabled());
    const float dPlain = plain.transform().position().x - p0.x;
    const float dHeavy = heavy.transform().position().x - h0.x;
    // One second of 4 m/s²: about 2 units, the way the wind blows.
    EXPECT_NEAR(std::abs(dPlain), 2.0f, 0.15f);
    // Positive only if the fighter moved to the side the wind blows to, whichever that is.
    EXPECT_GT(dPlain * wind.windDir.x, 0);
    // Half the acceleration for a weight of 2: about 1 unit where the plain fighter covers ½ x 4 x
    // 1² = 2. Since the signs are kept, this checks the direction too.
    EXPECT_NEAR(dHeavy, dPlain / 2, 0.05f);
    EXPECT_NEAR(god.transform().position().x, g0.x, 1e-4f);
    // The streaks fade in during the gust.
    EXPECT_GT(wind._windPlane->material().color().w, 0.5f);
}

// ThroughOneBurn() passes through rest and warning first and returns on the first frame after the
// burn. It has no time limit, so the trap's cycle must be able to run: the tests start a playing
// battle before they call it.
class TrapTickTest : public HazardTest {
protected:
    // Waits until the trap burns, then runs through that whole burn.
    template <class Trap>
    void ThroughOneBurn(Trap& trap) {
        while (trap.phase() != TrapPhase::Burning) Frames(1);
        while (trap.phase() == TrapPhase::Burning) Frames(1);
    }
};

// Both targets stand in the flames all the time. With a pause kept per target there would be about
// forty hits, and they would come in pairs; one pause for the trap gives about twenty, spread over
// the two.
TEST_F(TrapTickTest, TwoFightersInOneFireShareOnePausedHitEveryTenthOfASecond) {
    League(10);
    Battle(true);
    auto& ground = Ground(Vector3(0), Vector3(20, 4, 4));
    auto& fire = Place<gameplay::Stage_TrapFire>(gameplay::StagePrefabs::kTrapFire, &ground.transform());
    RecordingHurtBox& a = Target("A", Vector3(-0.3f, 0.05f, 0));
    RecordingHurtBox& b = Target("B", Vector3(0.3f, 0.05f, 0));
    ThroughOneBurn(fire);

    // The shared pause shows only when the hits on both targets are put in one list and ordered by
    // time.
    std::vector<RecordingHurtBox::Hit> all = a.hits;
    all.insert(all.end(), b.hits.begin(), b.hits.end());
    std::sort(all.begin(), all.end(), [](auto& x, auto& y) { return x.time < y.time; });
    // Two seconds of burning: 20 ticks in all, not 20 each.
    EXPECT_GE(all.size(), 19u);
    EXPECT_LE(all.size(), 21u);
    // Starts at the second hit, as each is compared with the one before. The bound is a hair under
    // 0.1 to allow for float rounding.
    for (std::size_t i = 1; i < all.size(); ++i) EXPECT_GE(all[i].time - all[i - 1].time, 0.0999f);
    // A fire tick at league 10: 5 x 10 damage, 2 x 10 impact, straight up, no attacker.
    for (const auto& hit : all) {
        EXPECT_FLOAT_EQ(hit.dmg, 50);
        EXPECT_FLOAT_EQ(hit.impact, 20);
        EXPECT_FALSE(hit.critical);
        EXPECT_EQ(hit.attacker, -1);
        EXPECT_NEAR(engine::Distance(hit.dir, engine::vec3::up), 0, 1e-5f);
    }
    // Nothing between burns.
    a.hits.clear();
    b.hits.clear();
    // Has to stay shorter than rest and warning together, or the next burn would begin inside the
    // wait and its hits would fail the check.
    Seconds(5.4f);
    EXPECT_TRUE(a.hits.empty() && b.hits.empty());
}

// The same fire as above, but with a real fighter in place of a recording target, so the hit also
// has to arrive in the fighter's own state.
TEST_F(TrapTickTest, AFighterStandingInFireTakesTheTickThroughItsHurtBox) {
    League(10);
    Battle(true);
    auto& ground = Ground(Vector3(0), Vector3(20, 4, 4));
    auto& fire = Place<gameplay::Stage_TrapFire>(gameplay::StagePrefabs::kTrapFire, &ground.transform());
    gameplay::Player& fighter = Fighter(Vector3(0, 0.1f, 0));
    std::vector<float> damage;
    gameplay::IDamage::onGotDamage.Add([&](Vector3, float d, bool) { damage.push_back(d); });
    while (fire.phase() != TrapPhase::Burning) Frames(1);
    // A few frames are enough for the first tick. Only that one is compared, as it does not matter
    // how many follow.
    Frames(3);
    ASSERT_FALSE(damage.empty());
    EXPECT_FLOAT_EQ(damage.front(), 50);
    EXPECT_GT(fighter.state().total_damageTaken, 0);
    // The event is static and its listener refers to the local vector, so it is emptied before the
    // vector goes.
    gameplay::IDamage::onGotDamage.Clear();
}

TEST_F(TrapTickTest, AnElectrifiedPlatformShocksAwayFromItsCentre) {
    League(10);
    Battle(true);
    auto& platform = Platform(Vector3(0, 5, 0), 4);
    auto& shock = Place<gameplay::Stage_TrapElectricPlatform>(gameplay::StagePrefabs::kElectricPlatform, &platform.transform());
    // Stands near the right end of the platform, away from the middle, so that the push has a
    // clear sideways part.
    RecordingHurtBox& rider = Target("Rider", Vector3(1.5f, 5.05f, 0));
    Frames(1);
    // It wraps the platform: at the collider's centre, 1.1 times its size.
    EXPECT_NEAR(engine::Distance(shock.transform().position(), Vector3(0, 4.75f, 0)), 0, 1e-5f);
    // 1.1 times 4 x 0.5 x 3 is 4.4 x 0.55 x 3.3. Around the centre at 4.75 the box reaches up to
    // 5.025, slightly above the platform's top, which is how it touches whoever stands there.
    EXPECT_NEAR(engine::Distance(shock._boxCollider->size(), Vector3(4.4f, 0.55f, 3.3f)), 0, 1e-5f);
    EXPECT_TRUE(shock._boxCollider->isTrigger());
    ThroughOneBurn(shock);
    ASSERT_GE(rider.hits.size(), 19u);
    // Measured from the collider's centre at y 4.75 and not from the platform's object at y 5. The
    // difference is (1.5, 0.3), so the push goes mostly outward and a little up.
    const Vector3 expected = engine::Normalized(Vector3(1.5f, 5.05f, 0) - Vector3(0, 4.75f, 0));
    for (const auto& hit : rider.hits) {
        EXPECT_FLOAT_EQ(hit.dmg, 50);
        EXPECT_FLOAT_EQ(hit.impact, 20);
        EXPECT_NEAR(engine::Distance(hit.dir, expected), 0, 1e-4f);
    }
}

TEST_F(HazardTest, ALaserGunAimsOnlyAtItsOwnSide) {
    auto& ground = Ground(Vector3(0), Vector3(20, 4, 4));
    auto& platform = Platform(Vector3(0, 6, 0), 4);
    auto& up = Place<gameplay::Stage_TrapLaserGun>(gameplay::StagePrefabs::kLaserGun, &ground.transform());
    // The platform's top is at y 6 and it is 0.5 thick, so this gun sits on the underside at 5.5
    // and faces down.
    auto& down = Place<gameplay::Stage_TrapLaserGun>(gameplay::StagePrefabs::kLaserGun, &platform.transform(),
                                                     Vector3(0, -0.5f, 0), engine::vec3::down);
    Frames(1);
    EXPECT_EQ(down._base->localRotation(), engine::kIdentity);  // hung square under the platform
    EXPECT_NE(up._base->localRotation(), engine::kIdentity);
    struct Row {
        gameplay::Stage_TrapLaserGun* gun;
        float y;
        bool aims;
    };
    // Each gun also accepts targets slightly behind the face it is mounted on: the upper one, at y
    // 0, takes -0.1 but not -0.3, and the lower one, at 5.5, takes 5.6 but not 5.8.
    const Row rows[] = {
        {&up, 3, true}, {&up, -0.1f, true}, {&up, -0.3f, false}, {&up, -5, false},
        {&down, 2, true}, {&down, 5.6f, true}, {&down, 5.8f, false}, {&down, 9, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << (r.gun == &up ? "up" : "down") << " gun, target at y " << r.y);
        EXPECT_EQ(r.gun->IsOnGunSide(Vector3(2, r.y, 0)), r.aims);
    }
    // A gun mounted sideways never aims.
    auto& side = Place<gameplay::Stage_TrapLaserGun>(gameplay::StagePrefabs::kLaserGun, &ground.transform(), Vector3(-10, -2, 0));
    side.transform().SetLocalRotation(engine::AngleAxis(90, engine::vec3::forward));
    // One target is straight out from the ground's left side, the other far above it; the gun
    // refuses both.
    EXPECT_FALSE(side.IsOnGunSide(Vector3(-12, -2, 0)));
    EXPECT_FALSE(side.IsOnGunSide(Vector3(-12, 10, 0)));
}

TEST_F(HazardTest, ALaserGunChargesTurnsToItsTargetAndHitsIt) {
    League(4);
    FakeBattle& battle = Battle(true);
    auto& ground = Ground(Vector3(0), Vector3(20, 4, 4));
    auto& gun = Place<gameplay::Stage_TrapLaserGun>(gameplay::StagePrefabs::kLaserGun, &ground.transform());
    // Gravity is off, so the target stays where it is during the long charge and the aim can be
    // compared with its position afterwards.
    gameplay::Player& target = Floating(Vector3(3, 5, 0), 0);
    battle.fighters = {&target};
    std::vector<float> damage;
    gameplay::IDamage::onGotDamage.Add([&](Vector3, float d, bool) { damage.push_back(d); });

    int chargingFrames = 0;
    // The time limit lets a gun that does not fire fail at the assertion below instead of looping
    // for good.
    while (gun.shots() == 0 && engine::Time::time() < 12) {
        Frames(1);
        // Adds one for each frame spent charging, so three seconds come to about 180.
        chargingFrames += gun.charging();
    }
    ASSERT_EQ(gun.shots(), 1);
    EXPECT_NEAR(chargingFrames / 60.0f, 3.0f, 0.1f);  // three seconds of warning
    const Vector3 aim = gun._laser->transform().forward();
    // The gun aims one unit above the fighter's position, not at the position itself. The bound of
    // 0.99 below allows an error of about eight degrees.
    const Vector3 toTarget = engine::Normalized(target.transform().position() + Vector3(0, 1, 0) - gun._gunHead->position());
    EXPECT_GT(glm::dot(aim, toTarget), 0.99f);
    // The target is less than 7 units away, and at the shipped speed of 16 the bolt covers that in
    // under half a second, so sixty frames are plenty.
    for (int i = 0; i < 60 && damage.empty(); ++i) Frames(1);
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_FLOAT_EQ(damage[0], 10 * 4);  // baseDmg x league
    EXPECT_FALSE(gun._laser->shown());
    gameplay::IDamage::onGotDamage.Clear();
}

TEST_F(HazardTest, ABoltHurtsOneFighterAtMostAndDiesHarmlesslyOnTheGround) {
    League(3);
    auto& ground = Ground(Vector3(0), Vector3(20, 4, 4));
    auto& gun = Place<gameplay::Stage_TrapLaserGun>(gameplay::StagePrefabs::kLaserGun, &ground.transform(), Vector3(-8, 0, 0));
    Frames(1);
    // The frame before this lets the gun start up. Its own cycle must be stopped, or it could fire
    // the same bolt in the middle of the test.
    gun.StopAllRoutines();  // the test fires the gun's bolt by hand
    gameplay::Stage_TrapLaserGun_Laser& bolt = *gun._laser;
    RecordingHurtBox& first = Target("First", Vector3(2, 2, 0));
    RecordingHurtBox& second = Target("Second", Vector3(4, 2, 0));
    // Both targets lie on the bolt's way to the right. Within the second it could travel 16 units,
    // so only stopping at the first target, at x 2, spares the second one at x 4.
    bolt.Shoot(Vector3(-2, 2.75f, 0), engine::vec3::right, 10, 2);
    Seconds(1);
    ASSERT_EQ(first.hits.size(), 1u);
    EXPECT_TRUE(second.hits.empty());
    // Damage and impact are multiplied by the league: 10 x 3 and 2 x 3.
    EXPECT_FLOAT_EQ(first.hits[0].dmg, 30);
    EXPECT_FLOAT_EQ(first.hits[0].impact, 6);
    EXPECT_LE(engine::Magnitude(first.hits[0].dir), 1.0f);
    // The push stays in the plane of the fight, with no part along z.
    EXPECT_EQ(first.hits[0].dir.z, 0.0f);
    EXPECT_FALSE(bolt.shown());

    // The same bolt is fired again after it was hidden, this time straight down at bare ground
    // beside the targets.
    bolt.Shoot(Vector3(5, 3, 0), engine::vec3::down, 10, 2);
    Seconds(1);
    EXPECT_FALSE(bolt.shown());
    EXPECT_NEAR(bolt.transform().position().y, 0, 0.6f);  // stopped at the ground's top
    // Counts both shots together: the one hit is from the first, so the second hurt nobody.
    EXPECT_EQ(first.hits.size() + second.hits.size(), 1u);
}

}  // namespace
}  // namespace stage_test
