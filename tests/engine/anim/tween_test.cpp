// Easing curves at known points and tweens: loops, delays, real time, kills and dead targets.
#include <cmath>

#include "engine/anim/tween.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_tween.hpp"
#include "tests/support/engine_test.hpp"

using namespace engine;

// The expected values are worked out from each curve's formula. InOutQuad at 0.25 is 2 x 0.25 x
// 0.25 = 0.125, and InBack and OutBack mirror each other, so their values at 0.5 add up to 1. The
// back and elastic curves leave the range 0 to 1 on the way, so callers can't take an eased value
// as a bounded fraction.
TEST(Ease, ValuesAtKnownPoints) {
    struct {
        Ease e;
        float t, want;
    } cases[] = {
        {Ease::Linear, 0.5f, 0.5f},        {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)}, {Ease::InOutSine, 0.5f, 0.5f}, {Ease::InOutSine, 0.25f, (1 - std::sqrt(0.5f)) / 2},
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InElastic, 0.5f, -0.015625f}, {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f}, {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (auto& c : cases) EXPECT_NEAR(Evaluate(c.e, c.t), c.want, 1e-5f) << static_cast<int>(c.e) << " at " << c.t;
    // Both ends are compared exactly, since a rounding error at 1 would leave a tween just off its
    // target. The loop counts up to InOutBounce, so an ease added after that one is not covered
    // until the bound moves.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), 0), 0) << e;
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), 1), 1) << e;
    }
    Ease parsed;
    EXPECT_TRUE(ParseEase("OutBack", parsed));
    EXPECT_EQ(parsed, Ease::OutBack);
    // This name begins with a valid one, so a parser that matched only the prefix would fail here.
    EXPECT_FALSE(ParseEase("OutBackwards", parsed));
}

class TweenTest : public test_support::EngineTest {
protected:
    // Drives the tweens directly, without running engine frames, and passes the same step as
    // scaled and unscaled time. The 1e-4 margin absorbs the rounding in the summed t, so
    // Step(0.25f) makes 25 updates and not 26.
    static void Step(float seconds, float dt = 0.01f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) Tween::Update(dt, dt);
    }
};

TEST_F(TweenTest, MovesWithEasingAndEndsExactly) {
    auto& go = GameObject::Create("Icon");
    int done = 0;
    Tween::LocalMoveY(go.transform(), 300, 0.5f).SetEase(Ease::OutBack).OnComplete([&] { ++done; });
    Tween::Update(0, 0);  // starts: the start value is read now
    Step(0.25f);
    // OutBack overshoots: halfway through the time the icon is already at about 300 x 1.0877 =
    // 326.
    EXPECT_NEAR(go.transform().localPosition().y, 300 * Evaluate(Ease::OutBack, 0.5f), 0.5f);
    // 0.25 + 0.3 runs past the 0.5 s duration, so the last update has to land on 300 exactly and
    // not extrapolate.
    Step(0.3f);
    EXPECT_EQ(go.transform().localPosition().y, 300);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, YoyoOfTwoEndsWhereItStarted) {
    auto& go = GameObject::Create("Pop");
    go.transform().SetLocalScale(Vector3(0.8f));
    int done = 0;
    // The duration is per loop: out takes 0.5 s and back another 0.5 s. The steps below add up to
    // 1.05 s, and the callback fires once for the whole run, not once per loop.
    Tween t = Tween::Scale(go.transform(), Vector3(1), 0.5f).SetEase(Ease::InOutSine).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++done; });
    Step(0.5f);
    EXPECT_NEAR(go.transform().localScale().x, 1.0f, 1e-3f);  // at the far end after one loop
    Step(0.25f);
    EXPECT_NEAR(go.transform().localScale().x, 0.9f, 1e-3f);  // halfway back
    Step(0.3f);
    EXPECT_EQ(go.transform().localScale(), Vector3(0.8f));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(t.IsComplete());

    // Restart loops jump back to the start each time; loops for ever never complete.
    go.transform().SetLocalPosition(Vector3(0));
    Tween r = Tween::LocalMoveX(go.transform(), 10, 1).SetEase(Ease::Linear).SetLoops(-1);
    // Two full loops and half of a third: 10 x 0.5 = 5.
    Step(2.5f);
    EXPECT_NEAR(go.transform().localPosition().x, 5, 0.05f);
    EXPECT_TRUE(r.IsActive());
    r.Kill();
    EXPECT_FALSE(r.IsActive());
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTimeIsFrozen) {
    auto& go = GameObject::Create("Popup");
    auto& img = go.AddComponent<UIImage>();
    auto& group = go.AddComponent<CanvasGroup>();
    int done = 0;
    UITween::Fade(img, 0, 0.3f).SetDelay(0.2f).SetUnscaledTime(true).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    UITween::Fade(group, 0, 0.3f);  // game time
    Time::SetTimeScale(0);
    // The fade runs from 0.2 s to 0.5 s, so at 0.25 s alpha is about 1 - 0.05 / 0.3 = 0.83.
    Frames(15);  // 0.25 s of real time: past the delay, moving
    EXPECT_LT(img.color().a, 1.0f);
    EXPECT_GT(img.color().a, 0.0f);
    Frames(30);
    EXPECT_EQ(img.color().a, 0.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(group.alpha, 1.0f) << "a game-time tween waits while the game is paused";
    Time::SetTimeScale(1);
    // Half a second of game time, enough for the whole 0.3 s fade that was held until now.
    Frames(30);
    EXPECT_EQ(group.alpha, 0.0f);
}

TEST_F(TweenTest, KillsAndDestroyedTargets) {
    auto& a = GameObject::Create("A");
    auto& b = GameObject::Create("B");
    int doneA = 0, doneB = 0;
    Tween ta = Tween::LocalMove(a.transform(), Vector3(1, 2, 3), 1).OnComplete([&] { ++doneA; });
    Tween::Rotate(b.transform(), Vector3(0, 0, 90), 1).OnComplete([&] { ++doneB; });
    Step(0.1f);
    ta.Kill(true);  // completes: jumps to the end and says so
    EXPECT_EQ(a.transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(doneA, 1);

    Destroy(b);
    // Step only updates tweens and never reaches the end of a frame, so without this frame b would
    // still be alive and its callback would fire.
    Frames(1);  // the destroy happens at the end of the frame
    Step(2.0f);
    EXPECT_EQ(doneB, 0) << "a tween on a destroyed object stops without its callback";
    EXPECT_EQ(Tween::ActiveCount(), 0);

    // Killing by target, without completing, leaves the value where it was.
    Tween::LocalMoveX(a.transform(), 50, 1);
    Tween::ScaleY(a.transform(), 0, 1);
    Step(0.5f);
    float x = a.transform().localPosition().x;
    // The target is the transform, not the game object, and the result is the number of tweens
    // killed: the move and the scale.
    EXPECT_EQ(Tween::KillAll(&a.transform()), 2);
    Step(0.5f);
    EXPECT_EQ(a.transform().localPosition().x, x);

    // A delay longer than the run keeps the value untouched; Kill(true) still lands it.
    Tween late = Tween::LocalMoveX(a.transform(), -5, 0.1f).SetDelay(10);
    Step(1);
    EXPECT_EQ(a.transform().localPosition().x, x);
    // Completing skips the nine seconds of delay still left and writes the end value, though the
    // tween has not moved anything yet.
    late.Complete();
    EXPECT_EQ(a.transform().localPosition().x, -5);
}
