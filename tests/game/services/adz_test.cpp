/*
 * Runs the Adz component inside a stepped engine loop against fake mediation, bidding,
 * attribution, analytics and connectivity services. Control goes from mediation start-up to the
 * bidder, then to one bid per ad unit, and each answered bid releases that unit's first load. Once
 * StartAdz has brought this about, tests raise the mediation service's ad events by hand and look
 * at the recorded calls, the analytics events, the touch-blocking overlay and the caller's
 * callbacks. Time passes only when frames are stepped, so delays are measured in game seconds.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.hpp"
#include "game/services/adz.hpp"
#include "game/services/adz_touch_block.hpp"
#include "game/services/ui_internet_checker.hpp"
#include "tests/game/services/services_fixture.hpp"

using orvane::adz::Adz;
using orvane::adz::AdzID;
using platform::ads::AdError;
using platform::ads::ErrorCode;
using platform::ads::FakeMediation;

namespace {

// These must equal the unit ids that Adz reads from its configuration, because the fake records
// calls and extra parameters under those ids.
constexpr const char* kBanner = "house-banner";
constexpr const char* kInter = "house-interstitial";
constexpr const char* kReward = "house-rewarded";

class AdzTest : public ServicesTest {
protected:
    // Start-up with both services answering at once and every bid answered.
    void StartAdz() {
        // The component is added before the services report ready, so start-up goes through its
        // waiting steps; three frames are enough to pass both.
        auto& go = engine::GameObject::Create(Adz::kObjectName);
        go.AddComponent<Adz>();
        mediation->initialized = true;
        demand->initialized = true;
        Frames(3);
        // A failed ASSERT in a helper leaves the helper only, not the calling test, so a broken
        // start-up also shows as later failures there.
        ASSERT_TRUE(Adz::ready());
        ASSERT_EQ(demand->pending.size(), 3u);
        while (!demand->pending.empty()) demand->Succeed("bid");
        // Answering the bids triggers loads that report events. They are dropped so that each test
        // counts only its own.
        analytics->events.clear();
    }
    // Game seconds from now until the mediation service sees one more call starting with `prefix`.
    double SecondsUntilCall(const std::string& prefix, double limit = 100) {
        // Waits for the count to change and not for a nonzero count, since earlier calls with the
        // same prefix stay in the record.
        const int before = mediation->CountCalls(prefix);
        const float start = engine::Time::time();
        while (mediation->CountCalls(prefix) == before) {
            // Gives -1 once more than limit game seconds have passed, so a load that is not
            // retried fails a comparison instead of hanging the test.
            if (engine::Time::time() - start > limit) return -1;
            app->StepFrame(kDt);
        }
        // Time moves in whole frames, so the result can exceed the real delay by up to one kDt.
        // Callers allow for that.
        return engine::Time::time() - start;
    }
    // Null as long as no ad has been displayed, so callers check before using it.
    engine::GameObject* Overlay() { return engine::GameObject::Find(orvane::adz::AdzTouchBlock::kObjectName); }
    static AdError NoFill() { return AdError{ErrorCode::NoFill, "no fill"}; }
};

}  // namespace

TEST_F(AdzTest, StartUpWaitsForTheMediationServiceThenTheBidsBeforeAnyLoad) {
    auto& go = engine::GameObject::Create(Adz::kObjectName);
    go.AddComponent<Adz>();
    Frames(10);
    EXPECT_FALSE(Adz::ready());
    // Ten frames pass and still only Initialize has been called: no load may go out while
    // mediation is starting.
    EXPECT_EQ(mediation->calls, (std::vector<std::string>{"Initialize"}));
    EXPECT_EQ(demand->appId, "house-bidder-android");
    EXPECT_TRUE(demand->testMode);

    // Not initialised yet: an interstitial request completes at once, silently; a rewarded one is refused.
    int closed = 0;
    // The two kinds differ on purpose in what they promise. An interstitial's callback means
    // "carry on" and runs even though nothing is shown. A rewarded ad's callback decides about a
    // reward, so a refusal is told by the return value alone.
    EXPECT_FALSE(Adz::ShowInterstitialAd([&] { ++closed; }));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Adz::ShowRewaredAd([&](bool) { ++closed; }));
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(analytics->events.empty());

    mediation->initialized = true;
    Frames(10);
    // With mediation up, the attribution service is connected and the wait moves on to the bidder.
    EXPECT_TRUE(log.Has("[adz] max init completed: house-mediation-android"));
    EXPECT_TRUE(log.Has("[adz] wait for amazon init..."));
    EXPECT_NE(std::find(attribution->calls.begin(), attribution->calls.end(), "Connect"), attribution->calls.end());
    EXPECT_TRUE(demand->sent.empty()) << "no bid before the bidder is up";

    demand->initialized = true;
    Frames(10);
    ASSERT_EQ(demand->sent.size(), 3u);
    EXPECT_EQ(demand->sent[0].kind, platform::ads::BidKind::Banner);
    // Packs width and height into one number, 320 * 1000 + 50 = 320050, so a single comparison
    // covers both.
    EXPECT_EQ(demand->sent[0].width * 1000 + demand->sent[0].height, 320 * 1000 + 50);
    EXPECT_EQ(demand->sent[0].slotId, "house-bid-banner-320x50");
    EXPECT_EQ(demand->sent[1].width * 1000 + demand->sent[1].height, 320 * 1000 + 480);
    EXPECT_EQ(demand->sent[1].slotId, "house-bid-video-interstitial");
    EXPECT_EQ(demand->sent[2].slotId, "house-bid-video-rewarded");
    EXPECT_EQ(mediation->CountCalls("Load"), 0) << "each unit's first load waits for its bid";

    // Bids are answered in the order they were sent, so this one is the banner's. A failed bid
    // must not block the unit: the error is passed on as an extra parameter and the banner is
    // created anyway.
    demand->Fail("bid timeout");
    EXPECT_EQ(mediation->extras[std::string(kBanner) + "/amazon_ad_error"], "bid timeout");
    EXPECT_EQ(demand->disposed, 1);
    EXPECT_EQ(mediation->CountCalls("CreateBanner " + std::string(kBanner)), 1);
    EXPECT_EQ(mediation->CountCalls("ShowBanner " + std::string(kBanner)), 1);
    // An alpha of 0 makes the banner's background transparent.
    EXPECT_EQ(mediation->bannerColor.a, 0.0f);

    // Each answer releases just its own unit. The interstitial loads now, while the rewarded ad
    // still waits for the third bid.
    demand->Succeed("inter-bid");
    EXPECT_EQ(mediation->extras[std::string(kInter) + "/amazon_ad_response"], "inter-bid");
    EXPECT_EQ(mediation->CountCalls("LoadInterstitial " + std::string(kInter)), 1);
    demand->Succeed("reward-bid");
    EXPECT_EQ(mediation->extras[std::string(kReward) + "/amazon_ad_response"], "reward-bid");
    EXPECT_EQ(mediation->CountCalls("LoadRewardedAd " + std::string(kReward)), 1);
    // The banner had its turn first but reports no such event; only the two full-screen kinds do.
    EXPECT_EQ(analytics->names(), (std::vector<std::string>{"ad_interstitial_starttoload", "ad_reward_starttoload"}));
}

TEST_F(AdzTest, FailedLoadsBackOffTwoToSixtyFourSecondsAndResetOnSuccess) {
    StartAdz();
    std::vector<double> delays;
    for (int i = 0; i < 7; ++i) {
        // The failure is raised directly, and the wait is measured straight afterwards so that no
        // frame passes unmeasured between the two.
        mediation->interstitial.loadFailed.Raise(kInter, NoFill());
        delays.push_back(SecondsUntilCall("LoadInterstitial"));
    }
    // The delay is 2 to the power of the failures in a row, with the exponent held at 6: the sixth
    // failure gives 64 seconds and the seventh stays there. The 100 second limit of the helper
    // leaves room for that.
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(delays[i], expected[i], kDt + 1e-3) << "failure " << i + 1;
    EXPECT_EQ(analytics->Count("ad_interstitial_failtoload"), 7);

    // The rewarded unit counts its own failures.
    mediation->rewarded.loadFailed.Raise(kReward, NoFill());
    // Starts at 2 seconds although the interstitial has reached 64, so a shared counter would fail
    // here.
    EXPECT_NEAR(SecondsUntilCall("LoadRewardedAd"), 2, kDt + 1e-3);

    // One successful load clears the interstitial's count, and the next failure starts from 2
    // seconds again.
    mediation->interstitial.loaded.Raise(kInter, FakeMediation::Info(kInter, "INTER"));
    mediation->interstitial.loadFailed.Raise(kInter, NoFill());
    EXPECT_NEAR(SecondsUntilCall("LoadInterstitial"), 2, kDt + 1e-3);
}

TEST_F(AdzTest, RewardedCallbackRunsExactlyOnce) {
    // The event order decides the outcome. Whichever of reward, hidden or display failure comes
    // first settles the callback, and a later event finds nothing left to call. That is why a
    // reward arriving after hidden still yields a single false.
    struct Case {
        const char* name;
        std::vector<std::string> events;  // after "displayed"
        std::vector<bool> expected;
    } cases[] = {
        {"reward before hidden", {"reward", "hidden"}, {true}},
        {"hidden before reward", {"hidden", "reward"}, {false}},
        {"display failed", {"failed"}, {false}},
        {"display failed, stray reward", {"failed", "reward"}, {false}},
    };
    StartAdz();
    for (auto& c : cases) {
        mediation->rewardedReady = true;
        ASSERT_TRUE(Adz::IsRewaredAdAvailable());
        std::vector<bool> results;
        ASSERT_TRUE(Adz::ShowRewaredAd([&](bool r) { results.push_back(r); })) << c.name;
        ASSERT_EQ(mediation->calls.back(), "ShowRewardedAd " + std::string(kReward)) << "online: shown at once";
        // The ad is used up by being shown, so the fake stops offering it before the events
        // arrive.
        mediation->rewardedReady = false;
        const int loadsBefore = mediation->CountCalls("LoadRewardedAd");
        // An ad that failed to display has no displayed event, so the overlay is not expected to
        // be on in those cases.
        if (std::string(c.events[0]) != "failed") {
            mediation->rewarded.displayed.Raise(kReward, FakeMediation::Info(kReward, "REWARDED"));
            ASSERT_NE(Overlay(), nullptr);
            EXPECT_TRUE(Overlay()->activeSelf()) << c.name;
        }
        for (auto& e : c.events) {
            auto info = FakeMediation::Info(kReward, "REWARDED");
            if (e == "reward") mediation->rewardReceived.Raise(kReward, platform::ads::Reward{}, info);
            if (e == "hidden") mediation->rewarded.hidden.Raise(kReward, info);
            if (e == "failed") mediation->rewarded.displayFailed.Raise(kReward, AdError{ErrorCode::DisplayFailed, "x"}, info);
        }
        EXPECT_EQ(results, c.expected) << c.name;
        // No frame is stepped after the events, so a new load must have been requested directly
        // from a handler. A failed display needs one too, or there would be no ad for the next
        // request.
        EXPECT_GE(mediation->CountCalls("LoadRewardedAd"), loadsBefore + 1) << c.name;
        // Touches must be released again by either ending, or the game would stay blocked behind
        // an ad that is gone.
        if (Overlay()) {
            EXPECT_FALSE(Overlay()->activeSelf()) << c.name;
        }
    }
    EXPECT_EQ(analytics->Count("ad_reward_failtoplay"), 2);
    // Three is the number of reward events over the four cases, including the late one and the
    // stray one. The analytics event is therefore reported even when no callback is waiting.
    EXPECT_EQ(analytics->Count("ad_reward_end"), 3);
}

TEST_F(AdzTest, RewardedAdNotLoadedIsRefusedWithoutCallingBack) {
    StartAdz();
    bool called = false;
    EXPECT_FALSE(Adz::IsRewaredAdAvailable());
    EXPECT_FALSE(Adz::ShowRewaredAd([&](bool) { called = true; }));
    EXPECT_EQ(analytics->names(), (std::vector<std::string>{"ad_reward_notloaded"}));
    EXPECT_EQ(mediation->CountCalls("ShowRewardedAd"), 0);
    // A few frames go by to show that the callback is not merely postponed. A caller that gets
    // false has to react to that itself.
    Frames(5);
    EXPECT_FALSE(called);
}

TEST_F(AdzTest, InterstitialCompletesAtOnceWhenNothingIsShown) {
    StartAdz();
    int closed = 0;
    // The callback has already run when the call returns, so callers must be ready for it to
    // happen inside the call.
    EXPECT_FALSE(Adz::ShowInterstitialAd([&] { ++closed; }));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(analytics->names(), (std::vector<std::string>{"ad_interstitial_notloaded"}));
    EXPECT_FALSE(Adz::ShowInterstitialAd());  // an empty callback is fine

    mediation->interstitialReady = true;
    // With this flag on, even a loaded ad is skipped. The request completes the same way but
    // reports no "notloaded" event, since the ad was available.
    Adz::noInterstitialAd = true;
    analytics->events.clear();
    EXPECT_FALSE(Adz::ShowInterstitialAd([&] { ++closed; }));
    EXPECT_EQ(closed, 2);
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(mediation->CountCalls("ShowInterstitial"), 0);
}

TEST_F(AdzTest, InterstitialCallbackRunsOnceAfterTheAdOrItsDisplayFailure) {
    StartAdz();
    mediation->interstitialReady = true;
    auto info = FakeMediation::Info(kInter, "INTER");

    // Two requests before the first closes: the second replaces the first.
    int first = 0, second = 0;
    EXPECT_TRUE(Adz::ShowInterstitialAd([&] { ++first; }));
    EXPECT_TRUE(Adz::ShowInterstitialAd([&] { ++second; }));
    // Accepted requests hold their callback until an ad event arrives; being shown is not enough.
    EXPECT_EQ(first + second, 0);
    mediation->interstitial.displayed.Raise(kInter, info);
    mediation->interstitial.hidden.Raise(kInter, info);
    // The replaced callback is dropped for good, so code waiting on the first request is not told
    // that it ended.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // A display failure still ends the request, once.
    int third = 0;
    EXPECT_TRUE(Adz::ShowInterstitialAd([&] { ++third; }));
    mediation->interstitial.displayFailed.Raise(kInter, AdError{ErrorCode::DisplayFailed, "x"}, info);
    EXPECT_EQ(third, 1);
    // A hidden event after the failure finds no callback left, so the count stays at 1. It is
    // still reported, which makes two ends in analytics for one ad that really closed.
    mediation->interstitial.hidden.Raise(kInter, info);
    EXPECT_EQ(third, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(analytics->Count("ad_interstitial_failtoplay"), 1);
    EXPECT_EQ(analytics->Count("ad_interstitial_end"), 2);
}

TEST_F(AdzTest, TouchBlockIsCreatedOnceAndSurvivesSceneChanges) {
    engine::SceneManager::Register("Other", 5, [](engine::Scene&) {});
    StartAdz();
    auto info = FakeMediation::Info(kInter, "INTER");
    // No ad was requested here: the overlay answers to the displayed event itself and is created
    // on its first use.
    mediation->interstitial.displayed.Raise(kInter, info);
    engine::GameObject* block = Overlay();
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(block->activeSelf());
    // This reference tests false once its object is destroyed, so it can tell after the scene
    // change whether the overlay survived; a plain pointer could not.
    engine::Ref<engine::GameObject> kept(block);

    engine::SceneManager::LoadScene("Other");
    // Gives the scene change time to take place before the overlay is checked.
    Frames(2);
    ASSERT_TRUE(kept) << "the overlay lives in the persistent scene";
    mediation->interstitial.hidden.Raise(kInter, info);
    EXPECT_FALSE(kept->activeSelf());
    // The other ad kind switches on the same object, so there is one block for both and not one
    // for each.
    mediation->rewarded.displayed.Raise(kReward, info);
    EXPECT_TRUE(kept->activeSelf());
    EXPECT_EQ(Overlay(), kept.get()) << "reused, not made again";
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<orvane::adz::AdzTouchBlock>(true).size(), 1u);
}

TEST_F(AdzTest, RevenueOfAnyFormatIsReportedAsAdImpression) {
    StartAdz();
    // The banner is used because it has neither a request nor a callback in these tests: revenue
    // is reported from the event alone.
    mediation->banner.revenuePaid.Raise(kBanner, platform::ads::AdInfo{"HouseNet", kBanner, "BANNER", 0.0025});
    const auto* e = analytics->Last("ad_impression");
    // Last returns null when no such event was recorded, and e is dereferenced below.
    ASSERT_NE(e, nullptr);
    std::vector<std::string> names;
    for (auto& p : e->parameters) names.push_back(p.name);
    // Compares order as well as names, which lets the checks below address parameters by index.
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
    EXPECT_EQ(std::get<std::string>(e->parameters[0].value), "AppLovin");
    EXPECT_EQ(std::get<std::string>(e->parameters[1].value), "HouseNet");
    EXPECT_EQ(std::get<std::string>(e->parameters[2].value), kBanner);
    EXPECT_EQ(std::get<std::string>(e->parameters[3].value), "BANNER");
    // The revenue is sent as a number and not as text; std::get throws if the parameter holds
    // another type.
    EXPECT_DOUBLE_EQ(std::get<double>(e->parameters[4].value), 0.0025);
    EXPECT_EQ(std::get<std::string>(e->parameters[5].value), "USD");
}

TEST_F(AdzTest, RewardedAdWaitsBehindTheConnectivityCheckWhileOffline) {
    StartAdz();
    reach->SetOnline(false);
    mediation->rewardedReady = true;
    std::vector<bool> results;
    // True means accepted, not shown. While offline the request is kept and the connectivity check
    // runs first.
    ASSERT_TRUE(Adz::ShowRewaredAd([&](bool r) { results.push_back(r); }));
    // Long enough for the check to give up and put its error popup on screen.
    Seconds(5.5);
    EXPECT_EQ(mediation->CountCalls("ShowRewardedAd"), 0);
    auto* view = orvane::InternetChecker::instance().overlay();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->errorPopupShown());

    reach->SetOnline(true);
    // Being online again is not enough by itself here; the retry lets the waiting request go on,
    // and the ad is shown within this call.
    view->OnRetry();
    EXPECT_EQ(mediation->CountCalls("ShowRewardedAd"), 1);
    // The callback passed in before the wait is still the one that receives the result.
    mediation->rewardReceived.Raise(kReward, platform::ads::Reward{}, FakeMediation::Info(kReward, "REWARDED"));
    EXPECT_EQ(results, (std::vector<bool>{true}));
}

TEST(AdzID, AppIdIgnoresPlaceholderKeysAndBadResourcesFallBack) {
    struct Case {
        const char* android;
        const char* expected;
    } cases[] = {{"", "fallback"}, {"x", "fallback"}, {"xy", "fallback"}, {"xyz", "xyz"}};
    // A platform key of up to two characters counts as not filled in, and the general app_key is
    // used. "xy" falls back, while "xyz" with three characters is taken.
    for (auto& c : cases) {
        nlohmann::json j{{"app_key", "fallback"}, {"android_app_key", c.android}};
        EXPECT_EQ(AdzID::FromJson(j, "test").appID(), c.expected) << c.android;
    }
    // Capturing begins after the key cases above, so the count of 9 covers only the FromJson call
    // that follows.
    svctest::LogCapture log;
    auto id = AdzID::FromJson(nlohmann::json{{"android_banner", 7}}, "test");
    EXPECT_EQ(id.banner(), AdzID::Defaults().banner()) << "a field of the wrong type keeps its default";
    EXPECT_NE(id.banner(), id.interstitial());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 9);
    // A resource that cannot be found yields the default ids instead of an error, and the log
    // names the path.
    auto missing = AdzID::Load("Adz/no_such_ids");
    EXPECT_EQ(missing.rewarded(), AdzID::Defaults().rewarded());
    EXPECT_TRUE(log.Contains("Adz/no_such_ids"));
}
