// The motion and effect helpers: moves, pops, fades and switches reaching their ends on the right
// clock, sounds at the right pitch, pushes and spins, scrolling textures.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/tween.hpp"
#include "engine/app/application.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/motion/add_force.hpp"
#include "game/motion/add_image_fade_to.hpp"
#include "game/motion/add_move.hpp"
#include "game/motion/add_move_dg.hpp"
#include "game/motion/add_rotation.hpp"
#include "game/motion/add_scale_to.hpp"
#include "game/motion/add_sfx.hpp"
#include "game/motion/set_active.hpp"
#include "game/motion/sfx_output.hpp"
#include "game/motion/texture_tilling.hpp"
#include "game/ports/sound_port.hpp"
#include "tests/support/game_test.hpp"

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace gameplay::utils;
using gameplay::SoundPort;

// Checks small motion and effect components by putting them on fresh objects, stepping the engine
// for a set time and reading the transform, colour, body or material afterwards. Components that
// act as soon as they are switched on go through Add, which holds the object inactive until its
// fields are set. Timed checks usually look once before the deadline and once after it, with a
// margin so that frame steps do not matter. The time scale is global, so tests that pause the game
// set it back to 1 before checking game time again.
constexpr float kDt = 1.0f / 60.0f;

// Fixture with a seeded game and physics for all tests here, though only the force test uses
// bodies.
class MotionTest : public test_support::GameTest {
protected:
    MotionTest() : GameTest({.dataPrefix = "motion", .seed = 7}) {}
    void SetUp() override {
        test_support::GameTest::SetUp();
        AddPhysics();
    }

    // A component added to an inactive object, set up, then switched on: as a template would.
    template <class T, class F>
    T& Add(GameObject& go, F&& setup) {
        // Switching the object off first keeps the component from starting with default fields. It
        // starts at SetActive(true), after setup has run, so effects of starting are visible as
        // soon as Add returns.
        go.SetActive(false);
        T& c = go.AddComponent<T>();
        setup(c);
        go.SetActive(true);
        return c;
    }

};

// Covers a plain move, a move with From, a loop and the reset on switching off. movePosition is an
// offset from the starting position: from (1, 0, 0) with (0, 3, 0) the end is (1, 3, 0).
TEST_F(MotionTest, AMoveEndsExactlyAtItsEndUnlessItLoops) {
    auto& once = GameObject::Create("once");
    once.transform().SetLocalPosition(Vector3(1, 0, 0));
    auto& move = Add<AddMove>(once, [](AddMove& m) {
        m.movePosition = Vector3(0, 3, 0);
        m.time = 0.5f;
        m.unscaledTime = false;
    });
    Seconds(0.25f);
    const Vector3 half = once.transform().localPosition();
    EXPECT_NEAR(half.y, 1.5f, 0.15f);  // eased in and out: about half way at half time
    Seconds(0.3f);
    // Compared exactly, because the move must land on its end and not on the last eased step; 0.55
    // s have passed for a move of 0.5 s.
    EXPECT_EQ(once.transform().localPosition(), Vector3(1, 3, 0));

    // From: starts at the offset and comes home.
    auto& from = GameObject::Create("from");
    Add<AddMove>(from, [](AddMove& m) {
        m.move = AddMove::MoveType::From;
        m.movePosition = Vector3(-4, 0, 0);
        m.time = 0.2f;
    });
    // No frame has run yet, so the jump to the offset must happen while the component is being
    // switched on; otherwise the object would show at its home position first.
    EXPECT_EQ(from.transform().localPosition(), Vector3(-4, 0, 0));
    Seconds(0.3f);
    EXPECT_EQ(from.transform().localPosition(), Vector3(0));

    // Looping: swings back towards the start instead of stopping at the end.
    auto& swing = GameObject::Create("swing");
    Add<AddMove>(swing, [](AddMove& m) {
        m.movePosition = Vector3(2, 0, 0);
        m.time = 0.5f;
        m.loop = true;
    });
    float maxX = 0, minAfterPeak = 10;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        const float x = swing.transform().localPosition().x;
        maxX = std::max(maxX, x);
        if (engine::Time::time() > 0.6f) minAfterPeak = std::min(minAfterPeak, x);
    }
    EXPECT_GT(maxX, 1.95f);
    EXPECT_LT(minAfterPeak, 0.1f);
    // Switching it off puts it back where it was.
    move.SetEnabled(false);
    EXPECT_EQ(once.transform().localPosition(), Vector3(1, 0, 0));
}

// With the time scale at 0 only components on unscaled time may advance. The pop and the fade keep
// their default clock and run; the third object is put on game time and has to wait.
TEST_F(MotionTest, UnscaledPopsAndFadesRunOnTimeWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0);
    auto& pop = GameObject::Create("pop");
    Add<AddScaleTo>(pop, [](AddScaleTo& s) {
        s.from = Vector3(0.5f);
        s.to = Vector3(2);
        s.time = 0.3f;
        s.delay = 0.5f;
        // Makes the scale 0 during the delay; without it the object would be seen waiting at its
        // from scale.
        s.visibleOnStart = false;
    });
    auto& fade = GameObject::Create("fade");
    auto& image = fade.AddComponent<engine::UIImage>();
    image.SetColor(engine::Color(1, 0, 0, 1));
    Add<AddImageFadeTo>(fade, [](AddImageFadeTo& f) {
        f.from = 1;
        f.to = 0.25f;
        f.time = 0.3f;
        f.delay = 0.5f;
    });
    Seconds(0.4f);
    EXPECT_EQ(pop.transform().localScale(), Vector3(0));  // hidden until its delay is over
    EXPECT_FLOAT_EQ(image.color().a, 1);
    // Brings the total to 0.9 s, past the delay of 0.5 s plus the 0.3 s of the effect.
    Seconds(0.5f);
    EXPECT_NEAR(engine::Distance(pop.transform().localScale(), Vector3(2)), 0, 1e-4f);
    EXPECT_FLOAT_EQ(image.color().a, 0.25f);
    EXPECT_FLOAT_EQ(image.color().r, 1);  // only the opacity fades

    // On game time the same pop waits for the game.
    auto& held = GameObject::Create("held");
    Add<AddScaleTo>(held, [](AddScaleTo& s) {
        s.unscaledTime = false;
        s.time = 0.2f;
    });
    Seconds(1);
    // From, to and delay are left at their defaults here, so this also fixes the default start of
    // 0.8, and the check after the pause the default end of 1. A whole second has passed without
    // any progress.
    EXPECT_EQ(held.transform().localScale(), Vector3(0.8f));
    engine::Time::SetTimeScale(1);
    Seconds(0.3f);
    EXPECT_NEAR(engine::Distance(held.transform().localScale(), Vector3(1)), 0, 1e-4f);
}

TEST_F(MotionTest, ALoopingPopGoesBackAndForthAndResetsWhenSwitchedOff) {
    auto& target = GameObject::Create("target");
    auto& owner = GameObject::Create("owner");
    auto& pop = Add<AddScaleTo>(owner, [&](AddScaleTo& s) {
        s.target = &target.transform();
        s.from = Vector3(1);
        s.to = Vector3(1.5f);
        s.time = 0.25f;
        s.loop = true;
        // Linear easing makes the halfway scale easy to predict; a curved ease would not have to
        // give 1.25 at half of the leg.
        s.easeing = engine::Ease::Linear;
    });
    Seconds(0.25f);
    EXPECT_NEAR(target.transform().localScale().x, 1.5f, 0.02f);
    Seconds(0.25f);
    EXPECT_NEAR(target.transform().localScale().x, 1.0f, 0.02f);
    Seconds(0.125f);
    EXPECT_NEAR(target.transform().localScale().x, 1.25f, 0.02f);
    EXPECT_EQ(owner.transform().localScale(), Vector3(1));  // the target scales, not the owner
    // Switched off in mid-swing at about 1.25, so a reset that only worked at the end of a leg
    // would be caught.
    pop.SetEnabled(false);
    EXPECT_EQ(target.transform().localScale(), Vector3(1));
    // Runs more frames after the reset, as a tween left alive would go on writing the scale and
    // move it off 1.
    Seconds(0.2f);
    EXPECT_EQ(target.transform().localScale(), Vector3(1));  // and the tween is gone
}

// OutBack overshoots its end and then settles, so the position is checked only at 0.5 s, after the
// 0.4 s are over, and not on the way.
TEST_F(MotionTest, ATweenedMoveReachesItsEnd) {
    auto& go = GameObject::Create("slide");
    Add<AddMoveDG>(go, [](AddMoveDG& m) {
        m.from = Vector3(0, -5, 0);
        m.to = Vector3(0, 5, 0);
        m.duration = 0.4f;
        m.ease = engine::Ease::OutBack;
    });
    EXPECT_EQ(go.transform().localPosition(), Vector3(0, -5, 0));
    Seconds(0.5f);
    EXPECT_NEAR(engine::Distance(go.transform().localPosition(), Vector3(0, 5, 0)), 0, 1e-4f);
}

// The delay starts anew each time the object is switched on and counts game time. The checks at
// 0.45 s and 0.55 s enclose the set 0.5 s.
TEST_F(MotionTest, SetActiveSwitchesItsObjectAfterItsDelay) {
    auto& flash = GameObject::Create("flash");
    Add<SetActive>(flash, [](SetActive& s) { s.setTime = 0.5f; });
    EXPECT_TRUE(flash.activeSelf());
    Seconds(0.45f);
    EXPECT_TRUE(flash.activeSelf());
    Seconds(0.1f);
    EXPECT_FALSE(flash.activeSelf());
    // Shown again, it hides itself again, on game time.
    flash.SetActive(true);
    // A paused second is twice the delay, so an object still shown proves that the timer does not
    // use unscaled time.
    engine::Time::SetTimeScale(0);
    Seconds(1);
    EXPECT_TRUE(flash.activeSelf());
    engine::Time::SetTimeScale(1);
    Seconds(0.55f);
    EXPECT_FALSE(flash.activeSelf());

    auto& gone = GameObject::Create("gone");
    Add<SetActive>(gone, [](SetActive& s) {
        // With setAs true the object goes off as soon as it is switched on, and the second that
        // follows, twice the delay, must not bring it back.
        s.setAs = true;
        s.setTime = 0.5f;
    });
    EXPECT_FALSE(gone.activeSelf());  // switched itself off at once
    Seconds(1);
    EXPECT_FALSE(gone.activeSelf());
}

// Replaces the sound port with one that records volume, pitch and time, so the test hears what
// would be played without an audio device.
TEST_F(MotionTest, SoundsPlayThroughTheAudioPlayerAtTheirPitch) {
    struct Play {
        float volume, pitch, time;
    };
    std::vector<Play> plays;
    SoundPort sound;
    sound.sfxAvailable = [] { return true; };
    sound.playOneShot = [&](const engine::AudioClipPtr&, float v, float p) { plays.push_back({v, p, engine::Time::time()}); };
    SoundPort::Install(std::move(sound));
    // A hundred silent samples are enough, as the recording port ignores the clip itself.
    auto clip = std::make_shared<const engine::AudioClip>("pop", 22050, std::vector<float>(100, 0.0f));

    auto& now = GameObject::Create("now");
    // Added directly to an active object with its fields set afterwards; this works because the
    // sound is not played before the next frame, which the single Frames(1) below brings.
    auto& sfx = now.AddComponent<AddSFX>();
    sfx.audioClip = clip;
    sfx.volume = 0.6f;
    // Equal limits leave nothing to chance, so the pitch can be compared exactly; the delayed
    // sound has a real range and is checked against its limits.
    sfx.minPitch = sfx.maxPitch = 1.25f;
    auto& later = GameObject::Create("later");
    auto& delayed = later.AddComponent<AddSFX>();
    delayed.audioClip = clip;
    delayed.delay = 0.5f;
    delayed.minPitch = 0.8f;
    delayed.maxPitch = 1.2f;
    Frames(1);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].pitch, 1.25f);
    EXPECT_EQ(plays[0].volume, 0.6f);
    Seconds(0.6f);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_GE(plays[1].time, 0.5f);
    EXPECT_GE(plays[1].pitch, 0.8f);
    EXPECT_LE(plays[1].pitch, 1.2f);
    std::set<float> pitches;
    // Draws without playing, so the count of plays stays at 2. More than 10 different values in 20
    // draws shows that the pitch is drawn anew and not fixed once.
    for (int i = 0; i < 20; ++i) pitches.insert(delayed.DrawPitch());
    EXPECT_GT(pitches.size(), 10u);

    // No audio player: one warning, no sound.
    sound = SoundPort::Current();
    sound.sfxAvailable = [] { return false; };
    SoundPort::Install(std::move(sound));
    std::vector<std::string> warnings;
    auto token = engine::Log::onLine().Add([&](engine::LogLevel l, std::string_view t) {
        if (l == engine::LogLevel::Warning) warnings.emplace_back(t);
    });
    GameObject::Create("silent").AddComponent<AddSFX>().audioClip = clip;
    Frames(2);
    // The listener writes to a local vector, so it has to be removed before the test ends.
    engine::Log::onLine().Remove(token);
    EXPECT_EQ(plays.size(), 2u);
    // Two frames ran and the list holds exactly one line, so the warning comes once and is not
    // repeated every frame.
    EXPECT_EQ(warnings, std::vector<std::string>{"not found AudioManager"});
}

// The bodies start kinematic and without gravity, so they hang still until the component releases
// and pushes them. Looking at 0.05 s and 0.15 s encloses the delay of 0.1 s.
TEST_F(MotionTest, AForceThrowsAfterATenthOfASecondWithItsOwnSpin) {
    std::set<float> spins;
    std::vector<engine::Rigidbody*> bodies;
    std::vector<AddForce*> forces;
    for (int i = 0; i < 5; ++i) {
        auto& shard = GameObject::Create("shard");
        // Shards stand 3 apart with a radius of 0.2, so they cannot touch and change each other's
        // velocity.
        shard.transform().SetPosition(Vector3(static_cast<float>(i) * 3, 10, 0));
        shard.transform().SetRotation(engine::AngleAxis(90, engine::vec3::forward));  // its own x points up
        shard.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
        auto& body = shard.AddComponent<engine::Rigidbody>();
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
        bodies.push_back(&body);
        forces.push_back(&Add<AddForce>(shard, [](AddForce& f) {
            f.moveForce = Vector3(4, 0, 0);
            f.rotateForce = Vector3(0, 0, 2);
            f.randomRotateForce = true;
        }));
    }
    Seconds(0.05f);
    EXPECT_TRUE(bodies[0]->isKinematic());
    Seconds(0.1f);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_FALSE(bodies[i]->isKinematic());
        EXPECT_TRUE(bodies[i]->useGravity());
        // Relative: its own x, which points up, with gravity already pulling for a few steps.
        EXPECT_NEAR(bodies[i]->velocity().x, 0, 1e-3f);
        // Gravity has had about 0.05 s to slow the push of 4, so the limit is 3 and not the full
        // value.
        EXPECT_GT(bodies[i]->velocity().y, 3.0f);
        const float f = forces[i]->spinFactor();
        EXPECT_GE(f, -3.0f);
        EXPECT_LE(f, 3.0f);
        // The spin is rotateForce times the drawn factor: a factor of 1.5 turns 2 into 3. The
        // shard was only turned about z, so its own z axis and the world's are the same.
        EXPECT_NEAR(bodies[i]->angularVelocity().z, 2 * f, 0.05f);
        spins.insert(f);
    }
    // A set drops duplicates, so equal sizes mean that each shard drew a factor of its own.
    EXPECT_EQ(spins.size(), bodies.size());
}

// Both rates are per second, so half a second turns the wheel by 90 * 0.5 = 45 degrees and moves
// the texture by (0.25, -0.125).
TEST_F(MotionTest, SpinsAndScrollsFollowTheFrameTime) {
    auto& wheel = GameObject::Create("wheel");
    wheel.AddComponent<AddRotation>().rotation = Vector3(0, 0, 90);
    auto& river = engine::CreatePrimitive(engine::PrimitiveType::Quad, "river");
    river.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create());
    auto& scroll = river.AddComponent<TextureTilling>();
    scroll.tilling = engine::Vector2(0.5f, -0.25f);
    // One frame runs first so that the component has its material, and both start values are taken
    // after it; the checks then measure only the half second that follows.
    Frames(1);
    const engine::Vector2 o0 = scroll.mat->mainTextureOffset();
    const float a0 = engine::EulerAngles(wheel.transform().localRotation()).z;
    Seconds(0.5f);
    EXPECT_NEAR(engine::EulerAngles(wheel.transform().localRotation()).z - a0, 45, 0.01f);
    const engine::Vector2 o1 = scroll.mat->mainTextureOffset();
    EXPECT_NEAR(o1.x - o0.x, 0.25f, 1e-4f);
    EXPECT_NEAR(o1.y - o0.y, -0.125f, 1e-4f);
    // The scroll moves this object's own copy, not the shared material.
    EXPECT_NE(river.GetComponent<engine::MeshRenderer>()->sharedMaterial().get(), nullptr);
    // The renderer must now use the very material the component scrolls; if they differed, the
    // offset would change without anything moving on screen.
    EXPECT_EQ(river.GetComponent<engine::MeshRenderer>()->sharedMaterial(), scroll.mat);
}

}  // namespace
