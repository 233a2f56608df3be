/*
 * Checks how pointer events fed between frames become the down, held and up answers of a frame.
 * Events wait until Input::BeginFrame takes them; the Frame helper calls it and reads the three
 * answers, which the tests compare with four named states. The last test leaves that step to the
 * application's frame loop.
 */
#include "engine/input/input.hpp"

#include <gtest/gtest.h>

#include "engine/app/application.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_system.hpp"

using namespace engine;

namespace {
struct Edges {
    bool down, held, up;
    friend bool operator==(const Edges&, const Edges&) = default;
};
// Each call stands for one whole input frame, so calling it twice moves on from a press to a hold.
Edges Frame() {
    Input::BeginFrame();
    return {Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp()};
}
constexpr Edges kIdle{false, false, false}, kPressed{true, true, false}, kHeld{false, true, false},
    kReleased{false, false, true};

class PointerInput : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Screen::SetSize(1080, 1920);
    }
};
}  // namespace

TEST_F(PointerInput, PressHoldReleaseEachShowForOneFrame) {
    EXPECT_EQ(Frame(), kIdle);
    Input::FeedPointer(true, {0.25f, 0.75f});
    EXPECT_EQ(Frame(), kPressed);
    EXPECT_EQ(Input::pointerPosition(), Vector2(0.25f, 0.75f));
    // On the 1080 by 1920 screen, 0.25 * 1080 = 270 and 0.75 * 1920 = 1440; y is not flipped.
    EXPECT_EQ(Input::pointerScreenPosition(), Vector2(270, 1440));
    EXPECT_EQ(Frame(), kHeld);
    Input::FeedPointerMove({0.5f, 0.5f});
    EXPECT_EQ(Frame(), kHeld);
    EXPECT_EQ(Input::pointerPosition(), Vector2(0.5f, 0.5f));
    Input::FeedPointer(false, {0.6f, 0.4f});
    EXPECT_EQ(Frame(), kReleased);
    EXPECT_EQ(Input::pointerPosition(), Vector2(0.6f, 0.4f));
    EXPECT_EQ(Frame(), kIdle);
}

TEST_F(PointerInput, ATapWithinOneFrameIsDownThenUp) {
    Input::FeedPointer(true, {0.1f, 0.1f});
    Input::FeedPointerMove({0.2f, 0.2f});
    Input::FeedPointer(false, {0.3f, 0.3f});
    Input::FeedPointer(true, {0.4f, 0.4f});  // and a second tap queued behind it
    Input::FeedPointer(false, {0.5f, 0.5f});
    EXPECT_EQ(Frame(), kPressed);
    // The first frame takes the press and the move but stops before the release, so the position
    // is the move's 0.2 and the tap is not lost.
    EXPECT_EQ(Input::pointerPosition(), Vector2(0.2f, 0.2f));
    EXPECT_EQ(Frame(), kReleased);
    EXPECT_EQ(Input::pointerPosition(), Vector2(0.3f, 0.3f));
    // The second press waits until the first release has had its own frame.
    EXPECT_EQ(Frame(), kPressed);
    EXPECT_EQ(Frame(), kReleased);
    EXPECT_EQ(Frame(), kIdle);
}

TEST_F(PointerInput, RepeatedPressesOrReleasesChangeNothing) {
    Input::FeedPointer(false, {0.1f, 0.1f});
    EXPECT_EQ(Frame(), kIdle);
    Input::FeedPointer(true, {0.2f, 0.2f});
    Input::FeedPointer(true, {0.3f, 0.3f});
    EXPECT_EQ(Frame(), kPressed);
    // The second press gives no new down edge, yet its position still counts.
    EXPECT_EQ(Input::pointerPosition(), Vector2(0.3f, 0.3f));
    EXPECT_EQ(Frame(), kHeld);
    Input::Reset();
    // Reset drops the held press without showing an up edge.
    EXPECT_EQ(Frame(), kIdle);
}

TEST_F(PointerInput, TheFrameLoopLatchesBeforeUpdates) {
    Time::Reset();
    Application app({true, 1.0f / 60.0f, 60});
    InputSystem input;
    app.AddSystem(input);
    Input::FeedPointer(true, {0.5f, 0.5f});
    app.StepFrame(1.0f / 60);
    EXPECT_TRUE(Input::GetPointerDown());
    app.StepFrame(1.0f / 60);
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    // input is declared after app and so is destroyed first; it is taken out before that happens.
    app.RemoveSystem(input);
}
