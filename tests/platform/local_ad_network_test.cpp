/*
 * Drives the local ad network and the local bidder through simulated time and checks which events
 * they raise, in what order and when. A network gets its time as a system of the app, so a test
 * adds it, initialises it, asks for an ad and then runs seconds or frames until the answer is due.
 * Recorder turns the events of the three formats into one list of steps that can be compared
 * whole. Chances are set to 0 or 1 where a test needs a certain outcome; the seed test uses 0.5 to
 * get a mix. A network has to leave the app before it is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/local/local_ad_demand.hpp"
#include "platform/ads/local/local_ad_network.hpp"
#include "tests/platform/service_test_support.hpp"

using namespace platform::ads;

namespace {

// Every event of the network, as "format:step" strings in the order raised, with the time.
struct Recorder {
    // Runs parallel to times: entry i of both describes the same event, which is why Add fills
    // them together.
    std::vector<std::string> steps;
    std::vector<double> times;
    std::vector<AdInfo> revenue;
    void Add(const std::string& s) {
        steps.push_back(s);
        times.push_back(engine::Time::realtimeSinceStartup());
    }
    // The handlers keep a pointer to this recorder, so it must stay at its address while the
    // network can raise events. The format name is captured by value because it is a local of the
    // loop.
    void Attach(LocalAdNetwork& n) {
        for (auto [events, name] : {std::pair{&n.banner, "banner"}, {&n.interstitial, "inter"}, {&n.rewarded, "rewarded"}}) {
            std::string f = name;
            events->loaded.Add([this, f](const std::string&, const AdInfo&) { Add(f + ":loaded"); });
            events->loadFailed.Add([this, f](const std::string&, const AdError& e) { Add(f + ":loadFailed:" + ToString(e.code)); });
            events->displayed.Add([this, f](const std::string&, const AdInfo&) { Add(f + ":displayed"); });
            events->displayFailed.Add(
                [this, f](const std::string&, const AdError& e, const AdInfo&) { Add(f + ":displayFailed:" + ToString(e.code)); });
            events->hidden.Add([this, f](const std::string&, const AdInfo&) { Add(f + ":hidden"); });
            events->revenuePaid.Add([this, f](const std::string&, const AdInfo& i) {
                Add(f + ":revenue");
                revenue.push_back(i);
            });
        }
        n.rewardReceived.Add([this](const std::string&, const Reward&, const AdInfo&) { Add("rewarded:reward"); });
    }
};

class LocalAdNetworkTest : public svctest::EngineFixture {
protected:
    // Builds a network from option text, adds it to the app and connects the recorder. The app is
    // given a reference to the object, which stays valid when the unique_ptr is moved to the
    // caller. Store the result in net, because TearDown removes only that one.
    std::unique_ptr<LocalAdNetwork> Make(const std::string& options) {
        auto parsed = ParseLocalAdOptions(options);
        EXPECT_TRUE(parsed.ok());
        auto n = std::make_unique<LocalAdNetwork>(parsed.options);
        app->AddSystem(*n);
        rec.Attach(*n);
        return n;
    }
    void TearDown() override {
        // Comes first because net is destroyed after TearDown; the app must not be left with a
        // reference to it.
        if (net) app->RemoveSystem(*net);
        svctest::EngineFixture::TearDown();
    }
    Recorder rec;
    // Declared after rec and so destroyed before it, which keeps the handlers' target alive as
    // long as the network.
    std::unique_ptr<LocalAdNetwork> net;
    svctest::LogCapture log;
};

}  // namespace

TEST_F(LocalAdNetworkTest, InitialisesAfterItsDelayAndLoadsAfterItsLatency) {
    net = Make("init=0.5,latency=0.3,fill=1");
    net->Initialize();
    // 0.45 s is short of the 0.5 s delay; the 0.1 s further down brings the total to 0.55 s and
    // past it.
    Seconds(0.45);
    EXPECT_FALSE(net->IsInitialized());
    net->LoadInterstitial("inter");  // too early: the SDK answers with a failure, not silence
    Seconds(0.1);
    EXPECT_TRUE(net->IsInitialized());
    ASSERT_EQ(rec.steps, (std::vector<std::string>{"inter:loadFailed:NOT_INITIALIZED"}));

    const double asked = engine::Time::realtimeSinceStartup();
    net->LoadInterstitial("inter");
    Seconds(0.25);
    EXPECT_FALSE(net->IsInterstitialReady("inter"));
    Seconds(0.1);
    EXPECT_TRUE(net->IsInterstitialReady("inter"));
    ASSERT_EQ(rec.steps.back(), "inter:loaded");
    // Events can come only on a frame, so the 0.3 s latency may be overrun by one frame, 1/60 s,
    // plus a little for rounding.
    EXPECT_NEAR(rec.times.back() - asked, 0.3, 1.0 / 60 + 1e-6);
}

TEST_F(LocalAdNetworkTest, RewardedAdGrantsOnlyWhenWatchedToTheEnd) {
    for (bool closeEarly : {false, true}) {
        // Assigned in place, so the address that handlers hold stays the same while the lists
        // start empty.
        rec = Recorder{};
        // The assignment below destroys the previous network, so it has to leave the app first.
        if (net) app->RemoveSystem(*net);
        net = Make(std::string("init=0,latency=0.1,fill=1,countdown=2,revenue=0.004,close_early=") + (closeEarly ? "1" : "0"));
        net->Initialize();
        Frames(2);
        net->LoadRewardedAd("rw");
        Seconds(0.2);
        ASSERT_TRUE(net->IsRewardedAdReady("rw"));
        net->ShowRewardedAd("rw", {}, {});
        const double shown = engine::Time::realtimeSinceStartup();
        // Stops 0.1 s before the expected close: at 0.9 s of 1.0 when closed early, at 1.9 s of
        // 2.0 when watched through. The next wait goes 0.1 s past it.
        Seconds(closeEarly ? 0.9 : 1.9);
        EXPECT_TRUE(net->showingFullScreen());
        Seconds(closeEarly ? 0.2 : 0.2);
        EXPECT_FALSE(net->showingFullScreen());
        EXPECT_FALSE(net->IsRewardedAdReady("rw")) << "an ad is shown once";

        // Revenue follows the display at once, so an ad closed early still pays; the reward is the
        // one step that depends on watching to the end, and it comes before "hidden".
        std::vector<std::string> expected{"rewarded:loaded", "rewarded:displayed", "rewarded:revenue"};
        if (!closeEarly) expected.push_back("rewarded:reward");
        expected.push_back("rewarded:hidden");
        EXPECT_EQ(rec.steps, expected) << "close_early=" << closeEarly;
        // Two frames of slack, about 0.033 s, because both the start and the close fall on frames.
        EXPECT_NEAR(rec.times.back() - shown, closeEarly ? 1.0 : 2.0, 2.0 / 60);
        ASSERT_EQ(rec.revenue.size(), 1u);
        EXPECT_DOUBLE_EQ(rec.revenue[0].revenue, 0.004);
        EXPECT_EQ(rec.revenue[0].adFormat, "REWARDED");
        EXPECT_EQ(rec.revenue[0].adUnitIdentifier, "rw");
        EXPECT_EQ(rec.revenue[0].networkName, LocalAdNetwork::kNetworkName);
    }
}

TEST_F(LocalAdNetworkTest, NoFillAndDisplayFailuresAreReportedAsEvents) {
    net = Make("init=0,latency=0.1,fill=0");
    net->Initialize();
    Frames(1);
    net->LoadInterstitial("inter");
    Seconds(0.2);
    EXPECT_EQ(rec.steps, (std::vector<std::string>{"inter:loadFailed:NO_FILL"}));

    rec.steps.clear();
    // Nothing was loaded, so the show is answered with displayFailed instead of silence. The steps
    // were cleared to leave this answer alone in the list.
    net->ShowInterstitial("inter", {}, {});
    Frames(1);
    EXPECT_EQ(rec.steps, (std::vector<std::string>{"inter:displayFailed:AD_NOT_READY"}));

    app->RemoveSystem(*net);
    rec = Recorder{};
    // fill=1 with fail=1 makes the load succeed and the display fail, which separates the two
    // kinds of failure.
    net = Make("init=0,latency=0.1,fill=1,fail=1");
    net->Initialize();
    Frames(1);
    net->LoadInterstitial("inter");
    Seconds(0.2);
    net->ShowInterstitial("inter", {}, {});
    Frames(1);
    EXPECT_EQ(rec.steps, (std::vector<std::string>{"inter:loaded", "inter:displayFailed:DISPLAY_FAILED"}));
    // The failed display used the ad up; another show needs another load.
    EXPECT_FALSE(net->IsInterstitialReady("inter"));
    EXPECT_FALSE(net->showingFullScreen());
}

TEST_F(LocalAdNetworkTest, TheSameSeedGivesTheSameFills) {
    // Plays 24 loads on a fresh network and returns one letter for each answer, L for loaded and F
    // for failed. It bypasses Make and the recorder, since the network lives only for this call.
    auto run = [this](std::uint64_t seed) {
        LocalAdOptions o;
        o.initDelay = 0;
        o.latency = 0.05;
        o.fill = 0.5;
        o.seed = seed;
        LocalAdNetwork n(o);
        std::string pattern;
        n.interstitial.loaded.Add([&](const std::string&, const AdInfo&) { pattern += 'L'; });
        n.interstitial.loadFailed.Add([&](const std::string&, const AdError&) { pattern += 'F'; });
        n.Initialize();
        app->AddSystem(n);
        Frames(1);
        for (int i = 0; i < 24; ++i) {
            n.LoadInterstitial("inter");
            // Twice the 0.05 s latency, so the answer is in before readiness is checked.
            Seconds(0.1);
            if (n.IsInterstitialReady("inter")) {
                n.ShowInterstitial("inter", {}, {});  // consume it; the headless viewer closes it later
                // Gives the shown ad time to close, so the next load starts with no ad on screen.
                Seconds(5.1);
            }
        }
        // The network is a local and is destroyed on return, so the app has to let go of it here.
        app->RemoveSystem(n);
        return pattern;
    };
    const std::string a = run(7), b = run(7), c = run(8);
    EXPECT_EQ(a.size(), 24u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Both letters must occur; a pattern of one letter would make the seed comparison above prove
    // nothing about chance.
    EXPECT_NE(a.find('L'), std::string::npos);
    EXPECT_NE(a.find('F'), std::string::npos);
}

TEST_F(LocalAdNetworkTest, BannerLoadsWhenShownRefreshesAndStopsWhenHidden) {
    net = Make("init=0,latency=0.2,fill=1,refresh=10");
    net->Initialize();
    Frames(1);
    net->ShowBanner("b");  // not created yet: refused with a warning
    Seconds(0.5);
    EXPECT_TRUE(rec.steps.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);

    net->CreateBanner("b", BannerPosition::BottomCenter);
    net->ShowBanner("b");
    Seconds(0.3);
    EXPECT_EQ(rec.steps, (std::vector<std::string>{"banner:loaded", "banner:revenue"}));
    Seconds(10);
    // The first load gave two steps, loaded and revenue, and one refresh adds the same two, which
    // makes four.
    EXPECT_EQ(rec.steps.size(), 4u) << "one refresh in ten seconds";
    net->HideBanner("b");
    // Three refresh periods pass without a new step, so hiding really stops the cycle.
    Seconds(30);
    EXPECT_EQ(rec.steps.size(), 4u) << "a hidden banner does not refresh";
}

TEST_F(LocalAdNetworkTest, BidderAnswersAfterItsLatencyAndCanBeDisposedOf) {
    LocalAdOptions o;
    o.initDelay = 0.2;
    o.latency = 0.3;
    o.fill = 1;
    LocalAdDemand demand(o);
    app->AddSystem(demand);
    demand.Initialize("app");
    Seconds(0.25);
    ASSERT_TRUE(demand.IsInitialized());

    std::string response;
    int failures = 0;
    demand.Send({BidKind::Banner, 320, 50, "slot-b", "MAX"}, [&](const BidResponse& r) { response = r.text; },
                [&](const BidError&) { ++failures; });
    // Both callbacks raise the failure count, so an answer of either kind after Dispose is caught.
    auto disposed = demand.Send({BidKind::Video, 320, 480, "slot-v", "MAX"}, [&](const BidResponse&) { ++failures; },
                                [&](const BidError&) { ++failures; });
    demand.Dispose(disposed);
    // Still short of the 0.3 s latency; the next wait brings the total to 0.35 s, when the answer
    // must be there.
    Seconds(0.2);
    EXPECT_TRUE(response.empty());
    Seconds(0.15);
    // Stops the test before the parser, which throws on empty text.
    ASSERT_FALSE(response.empty());
    auto json = nlohmann::json::parse(response);
    EXPECT_EQ(json["slot"], "slot-b");
    EXPECT_EQ(json["size"], "320x50");
    // Leaves the disposed request plenty of time to answer wrongly before the count is checked.
    Seconds(1);
    EXPECT_EQ(failures, 0);
    app->RemoveSystem(demand);
}
