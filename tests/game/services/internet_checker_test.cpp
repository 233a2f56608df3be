/*
 * Checks the gate that holds an action back until the device is online. Check stores the action
 * and shows an overlay, then tries the network about once a second; the action runs at the first
 * success, and about five seconds of failure bring up the error popup. From there only OnRetry
 * starts another round, with the same action still waiting.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "game/services/ui_internet_checker.hpp"
#include "tests/game/services/services_fixture.hpp"

using orvane::InternetChecker;

namespace {
class InternetCheckerTest : public ServicesTest {
protected:
    // Takes the device offline now and back online after `seconds` of real time.
    void OfflineFor(double seconds) {
        reach->SetOnline(false);
        // Measured in real time, so it also works with the time scale at 0.
        onlineAt = engine::Time::realtimeSinceStartup() + seconds;
        app->onFrameStart.Add([this] {
            // The 1e-9 absorbs rounding in the summed frame times, which could otherwise bring the
            // network back a frame late.
            if (engine::Time::realtimeSinceStartup() >= onlineAt - 1e-9) reach->SetOnline(true);
        });
    }
    double onlineAt = 1e9;
};
}  // namespace

// Tries fall at 0, 1, 2 and 3 seconds; the network returns at 3, so the fourth succeeds.
TEST_F(InternetCheckerTest, OnlineAtTheFourthTryRunsTheActionWithoutThePopup) {
    OfflineFor(3);
    engine::Time::SetTimeScale(0);  // a paused game does not stop the check
    double ranAt = -1;
    const double start = engine::Time::realtimeSinceStartup();
    InternetChecker::instance().Check([&] { ranAt = engine::Time::realtimeSinceStartup(); });
    auto* view = InternetChecker::instance().overlay();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->gameObject().activeSelf()) << "the overlay covers the game while it checks";
    Seconds(6);
    EXPECT_NEAR(ranAt - start, 3, kDt + 1e-6);
    EXPECT_FALSE(view->errorPopupShown());
    EXPECT_FALSE(view->gameObject().activeSelf());
    // The action is released once it has run, so a later check cannot repeat it.
    EXPECT_FALSE(InternetChecker::instance().okCallback);
}

TEST_F(InternetCheckerTest, OfflineForTheWholeCheckShowsThePopupUntilRetrySucceeds) {
    reach->SetOnline(false);
    int ran = 0;
    InternetChecker::instance().Check([&] { ++ran; });
    auto* view = InternetChecker::instance().overlay();
    ASSERT_NE(view, nullptr);
    // 4.9 and then 5.1 seconds bracket the moment the popup appears.
    Seconds(4.9);
    EXPECT_FALSE(view->errorPopupShown());
    Seconds(0.2);
    EXPECT_TRUE(view->errorPopupShown());
    Seconds(30);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(view->gameObject().activeSelf()) << "no way past it without a network";

    view->OnRetry();  // still offline: the check runs again, the popup goes until it fails again
    EXPECT_FALSE(view->errorPopupShown());
    Seconds(5.1);
    EXPECT_TRUE(view->errorPopupShown());

    reach->SetOnline(true);
    // Online, the retry runs the action within the call itself; no frame passes before the checks.
    view->OnRetry();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(view->gameObject().activeSelf());
    // The overlay is inactive by now, so the search has to include inactive objects. One result
    // means that every round reused it.
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<orvane::UI_InternetChecker>(true).size(), 1u);
}

TEST_F(InternetCheckerTest, ANewCheckReplacesTheWaitingAction) {
    reach->SetOnline(false);
    std::vector<std::string> ran;
    InternetChecker::instance().Check([&] { ran.push_back("scene load"); });
    Seconds(2);
    // Still offline two seconds into the first check, so the first action is waiting and gets
    // replaced, not queued.
    InternetChecker::instance().Check([&] { ran.push_back("rewarded ad"); });
    reach->SetOnline(true);
    Seconds(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"rewarded ad"}));
    InternetChecker::instance().StartChecking();  // nothing waits: nothing to do
    EXPECT_EQ(ran.size(), 1u);
}
