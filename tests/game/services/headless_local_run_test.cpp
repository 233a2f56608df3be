// The service layer against the desktop backends, headless: the record on disk is real.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/game_object.hpp"
#include "game/services/adz.hpp"
#include "platform/local/local_services.hpp"
#include "tests/game/services/services_fixture.hpp"

using orvane::adz::Adz;

// Runs one interstitial and one rewarded ad from load to close, then reads the analytics file
// back. Waits are conditions rather than frame counts, because the backends answer after the
// delays set in the config.
TEST_F(ServicesTest, HeadlessRunAgainstTheLocalBackendsWritesRealAnalyticsLines) {
    // Declared before local, so it is destroyed after the services that write into its folder.
    svctest::TempDir data;
    platform::LocalServicesConfig config;
    config.dataFolder = data.path();
    // The revenue is paid per impression, and the sum checked at the end depends on it: 3 * 0.003
    // = 0.009.
    config.ads = "init=0.2,fill=1,latency=0.1,countdown=1,revenue=0.003";
    config.notifierSearchPath = "";
    std::vector<std::string> errors, warnings;
    auto local = platform::LocalServices::Create(config, &errors, &warnings);
    ASSERT_TRUE(errors.empty());
    local->Install();
    // The backends progress as the app runs its frames; the waits below rely on this.
    local->AddSystemsTo(*app);

    orvane::firebase::FirebaseUtils::Init();
    // Analytics has to be up before Adz exists, since events sent earlier are dropped and the load
    // events would be missing from the file.
    ASSERT_TRUE(FramesUntil([] { return orvane::firebase::FirebaseUtils::isFirebaseReady(); }));
    engine::GameObject::Create(Adz::kObjectName).AddComponent<Adz>();
    ASSERT_TRUE(FramesUntil([] { return Adz::ready() && Adz::IsRewaredAdAvailable(); }));
    // The two formats load separately, so a ready rewarded ad says nothing about the interstitial.
    ASSERT_TRUE(FramesUntil([] { return platform::Services::mediation()->IsInterstitialReady(Adz::id_max.interstitial()); }));

    int closed = 0;
    ASSERT_TRUE(Adz::ShowInterstitialAd([&] { ++closed; }));
    ASSERT_TRUE(FramesUntil([&] { return closed == 1; }));
    ASSERT_TRUE(FramesUntil([] { return Adz::IsRewaredAdAvailable(); }));
    // A list rather than a single flag, so a callback that ran twice would show up as two entries.
    std::vector<bool> rewards;
    ASSERT_TRUE(Adz::ShowRewaredAd([&](bool r) { rewards.push_back(r); }));
    ASSERT_TRUE(FramesUntil([&] { return !rewards.empty(); }));
    EXPECT_EQ(rewards, (std::vector<bool>{true}));
    Frames(5);
    // The systems are detached and the output flushed before the file is read, so the lines of the
    // last frames are in it.
    local->RemoveSystemsFrom(*app);
    local->Flush();

    auto lines = svctest::ReadJsonLines(local->analyticsFile());
    std::vector<std::string> events;
    std::set<std::string> calls;
    double revenue = 0;
    // Lines come in two shapes: those from analytics hold an event with its params, the others the
    // name of a call. Reading the wrong field for a line would fail.
    for (auto& l : lines) {
        if (l["source"] == "analytics") {
            events.push_back(l["event"]);
            if (l["event"] == "ad_impression") revenue += l["params"]["value"].get<double>();
        } else {
            calls.insert(l["call"].get<std::string>());
        }
    }
    auto has = [&](const std::string& e) { return std::find(events.begin(), events.end(), e) != events.end(); };
    for (const char* e : {"first_open", "ad_interstitial_starttoload", "ad_reward_starttoload", "ad_banner_show",
                          "ad_interstitial_start", "ad_interstitial_count", "interstitial_impression_001", "ad_interstitial_end",
                          "ad_reward", "ad_reward_start", "ad_reward_end", "reward_alltime_0001", "ad_impression"})
        EXPECT_TRUE(has(e)) << e;
    EXPECT_FALSE(has("ad_interstitial_failtoplay"));
    // Banner, interstitial and rewarded impressions each paid 0.003.
    EXPECT_NEAR(revenue, 0.009, 1e-9);
    EXPECT_TRUE(calls.count("connect"));
    EXPECT_TRUE(calls.count("impression"));
    EXPECT_EQ(engine::Prefs::GetInt("reward_alltime_count"), 1);
    // The installed services are static state and would otherwise carry over into the next test.
    platform::Services::Reset();
}
