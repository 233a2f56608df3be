/*
 * Follows RemoteConfigValue from waiting for analytics, through defaults, fetch and activation, to
 * the values its static getters return. The getters can be called at any stage and give 4, 1 and
 * 2500 until published values are activated. Each published value is judged on its own, so a bad
 * one falls back without affecting the others. Values have to be published before StartAndSettle,
 * which performs the fetch.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "tests/game/services/services_fixture.hpp"

using orvane::firebase::RemoteConfigValue;

namespace {
class RemoteConfigValueTest : public ServicesTest {
protected:
    // Start-up as the game does it: analytics first, which creates the remote config object.
    void StartAndSettle() {
        StartAnalytics();
        Frames(90);  // the object's first check of analytics, then defaults, fetch, activation
    }
    // In the order timing, place, price, which the expected arrays below follow.
    static std::array<int, 3> Values() {
        return {RemoteConfigValue::param_interstitial_ad_timing(), RemoteConfigValue::param_interstitial_ad_place(),
                RemoteConfigValue::param_skill_gacha_price()};
    }
};
}  // namespace

TEST_F(RemoteConfigValueTest, PublishedValuesApplyOnceActivated) {
    remote->published = {{"interstitial_ad_timing", "-1"}, {"interstitial_ad_place", "2"}, {"skill_gacha_price", "1800"}};
    EXPECT_EQ(Values(), (std::array<int, 3>{4, 1, 2500})) << "defaults before anything ran";
    StartAndSettle();
    EXPECT_TRUE(RemoteConfigValue::ready);
    EXPECT_EQ(Values(), (std::array<int, 3>{-1, 2, 1800}));
    EXPECT_EQ(remote->fetches, 1);
    // Zero keeps the fetch from being answered out of an earlier cached result.
    EXPECT_EQ(remote->lastCacheExpiration, 0);
    EXPECT_EQ(std::get<std::int64_t>(remote->defaults.at("skill_gacha_price")), 2500);
    EXPECT_TRUE(log.Has("[remote config] Remote data loaded and ready (last fetch time 2024-05-01 12:00:00)."));
    EXPECT_TRUE(log.Has("[remote config] Ready"));
}

// Two ways to fail: a fetch that completes without success, and one that never completes properly.
// Only the second logs the Faulted error. The completed case goes first, so that line cannot
// already be in the log when its absence is checked.
TEST_F(RemoteConfigValueTest, FailedOrIncompleteFetchKeepsTheDefaultsForTheRun) {
    for (bool completes : {true, false}) {
        remote->fetchCompletes = completes;
        remote->fetchSucceeds = false;
        // A usable price, so reading 2500 afterwards can only be due to the failed fetch.
        remote->published = {{"skill_gacha_price", "10"}};
        StartAndSettle();
        EXPECT_FALSE(RemoteConfigValue::ready);
        EXPECT_EQ(Values(), (std::array<int, 3>{4, 1, 2500}));
        EXPECT_EQ(log.Has("FetchAsync incomplete: Status 'Faulted'", engine::LogLevel::Error), !completes);
        // Each round needs a new object and forgotten statics, or the second would not start from
        // the beginning.
        engine::SceneManager::Reset();
        ResetStatics();
        remote->fetches = 0;
    }
}

// Each value is unusable in its own way: -5 is out of range although -1 is accepted, 4.5 is not a
// whole number, and 99999999999 does not fit a 32-bit int.
TEST_F(RemoteConfigValueTest, UnusablePublishedValuesReadAsTheirDefaults) {
    remote->published = {{"interstitial_ad_timing", "-5"}, {"interstitial_ad_place", "4.5"},
                         {"skill_gacha_price", "99999999999"}};
    StartAndSettle();
    ASSERT_TRUE(RemoteConfigValue::ready);
    EXPECT_EQ(Values(), (std::array<int, 3>{4, 1, 2500}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
    Values();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3) << "each bad value is said once";

    // "At neither place" is a meaning, not an error; a price below zero is.
    remote->published = {{"interstitial_ad_place", "7"}, {"skill_gacha_price", "-100"}};
    engine::SceneManager::Reset();
    ResetStatics();
    StartAndSettle();
    // The timing is no longer published and reads as its default 4, the 7 passes through, and -100
    // is replaced by 2500.
    EXPECT_EQ(Values(), (std::array<int, 3>{4, 7, 2500}));
}

TEST_F(RemoteConfigValueTest, WaitsForAnalyticsAndASecondCopyRemovesItself) {
    auto& first = engine::GameObject::Create(RemoteConfigValue::kObjectName);
    first.AddComponent<RemoteConfigValue>();
    // Three seconds without analytics: the object keeps waiting and does not fetch.
    Seconds(3);
    EXPECT_EQ(remote->fetches, 0) << "analytics is not up";
    EXPECT_TRUE(log.Has("[remote config init] wait for firebase Initialized"));

    auto& second = engine::GameObject::Create("another");
    second.AddComponent<RemoteConfigValue>();
    engine::Ref<engine::GameObject> secondRef(&second);
    // The copy goes within one frame, even though the first object is still waiting and not ready.
    Frames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(RemoteConfigValue::instance, first.GetComponent<RemoteConfigValue>());

    StartAnalytics();
    // Leaves time for the waiting object's next look at analytics and for the fetch. A single
    // fetch shows that the removed copy did not start one too.
    Seconds(1.5);
    EXPECT_EQ(remote->fetches, 1);
    EXPECT_TRUE(RemoteConfigValue::ready);
}
