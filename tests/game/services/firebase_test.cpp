/*
 * Drives the static FirebaseEventManager and FirebaseUtils calls and reads back the events that
 * reached analytics, the log and the counters saved in engine::Prefs. Prefs outlive a simulated
 * restart while the statics do not, which is how all-time and per-run counters are told apart. A
 * saved counter has to be seeded before StartAnalytics, since start-up loads it. Start-up itself
 * sends first_open, so tests that compare event lists clear the record after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/core/game_object.hpp"
#include "tests/game/services/services_fixture.hpp"

using orvane::firebase::FirebaseEventManager;
using orvane::firebase::FirebaseUtils;
using orvane::firebase::RemoteConfigValue;

namespace {
class FirebaseTest : public ServicesTest {
protected:
    // A new process on the same prefs: every static forgotten, the scene emptied.
    void Restart() {
        // Prefs are deliberately left alone here: whatever the next start knows of the earlier run
        // must come from them.
        engine::SceneManager::Reset();
        ResetStatics();
        // Emptied so that a later count covers the second run alone; otherwise the first run's
        // first_open would still be found.
        analytics->events.clear();
        Frames(1);
    }
    // Null means either that the event was not sent or that it lacks the parameter, so callers
    // assert on the pointer before reading it. It points into the recorded event: use it before
    // the events are cleared.
    const platform::analytics::Parameter* Param(const std::string& event, const std::string& name) {
        auto* e = analytics->Last(event);
        if (!e) return nullptr;
        for (auto& p : e->parameters)
            if (p.name == name) return &p;
        return nullptr;
    }
};
}  // namespace

TEST_F(FirebaseTest, StartUpSendsFirstOpenOnceAcrossRestarts) {
    StartAnalytics();
    EXPECT_TRUE(log.Has("[firebase] dependencies: available"));
    EXPECT_TRUE(log.Has("[firebase] Initialized "));
    EXPECT_EQ(analytics->names(), (std::vector<std::string>{"first_open"}));
    EXPECT_TRUE(analytics->collection);
    EXPECT_EQ(analytics->sessionTimeout, std::chrono::seconds(1800));
    EXPECT_EQ(engine::Prefs::GetString("first_play_date"), "2024-06-01 10:00:00");
    EXPECT_NE(engine::GameObject::Find(RemoteConfigValue::kObjectName), nullptr);

    FirebaseEventManager::AdInterstitialDisplay();
    FirebaseEventManager::AdRewardDisplay();
    // Three days, 3 * 86400 = 259200 seconds, so a first play date taken afresh on the second
    // start would fall on 2024-06-04 and fail the comparison below.
    engine::Clock::Advance(3 * 86400);
    Restart();

    StartAnalytics();
    EXPECT_EQ(analytics->Count("first_open"), 0);
    EXPECT_EQ(FirebaseEventManager::first_play_date->ToString(), "2024-06-01 10:00:00");
    // One display of each format before the restart was saved at once, with no explicit save call,
    // and is loaded back as 1.
    EXPECT_EQ(FirebaseEventManager::interstitial_impression_alltime_count, 1);
    EXPECT_EQ(FirebaseEventManager::reward_alltime_count, 1);
    EXPECT_EQ(FirebaseEventManager::interstitial_impression_count, 0) << "per-run counters start again";
    EXPECT_TRUE(log.Has("interstitial_impression_alltime_count 1"));
}

TEST_F(FirebaseTest, FailedDependencyCheckLeavesAnalyticsOffForTheRun) {
    analytics->status = platform::analytics::DependencyStatus::UnavailableMissing;
    FirebaseUtils::Init();
    // The dependency check answers over later frames, so its result is read only after a few have
    // run.
    Frames(3);
    EXPECT_FALSE(FirebaseUtils::isFirebaseReady());
    EXPECT_TRUE(log.Has("Could not resolve all Firebase dependencies: unavailable_missing", engine::LogLevel::Error));
    // Exactly one error: the failure is reported once.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // Events sent while analytics is off are dropped. Callers need no readiness check of their
    // own.
    FirebaseEventManager::BattleResult(3, 1);
    FirebaseUtils::LogEvent("ad_reward_daily");
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(engine::GameObject::Find(RemoteConfigValue::kObjectName), nullptr) << "remote config never starts";
    FirebaseUtils::Init();
    EXPECT_EQ(analytics->checks, 2) << "a later Init may try again; only success is final";
}

// Each row pairs one call with the full list of names it may send. League numbers are padded to
// two digits, so 3 gives league03 and 10 stays league10. The second argument of BattleResult picks
// the suffix: 0 lose, 1 win, 2 revive, and 3 sends nothing. The 12 passed to GetEqm does not
// appear in the name; only the flag chooses it.
TEST_F(FirebaseTest, EventNamesOfTheCatalogue) {
    StartAnalytics();
    analytics->events.clear();
    struct Case {
        std::function<void()> send;
        std::vector<std::string> expected;
    } cases[] = {
        {[] { FirebaseEventManager::BattleResult(3, 1); }, {"league03_win"}},
        {[] { FirebaseEventManager::BattleResult(10, 2); }, {"league10_revive"}},
        {[] { FirebaseEventManager::BattleResult(1, 0); }, {"league01_lose"}},
        {[] { FirebaseEventManager::BattleResult(4, 3); }, {}},
        {[] { FirebaseEventManager::LeagueTopRank(7); }, {"league07_rank1"}},
        {[] { FirebaseEventManager::UseIngameRewards(1); }, {"ad_reward_ingame_recovery"}},
        {[] { FirebaseEventManager::UseIngameRewards(3); }, {}},
        {[] { FirebaseEventManager::EquipSkill(1004); }, {"skill_1004"}},
        {[] { FirebaseEventManager::GetEqm(12, true); }, {"eqm_get_by_ad_reward"}},
        {[] { FirebaseEventManager::GetEqm(12, false); }, {"eqm_get_by_coins"}},
    };
    for (auto& c : cases) {
        // Cleared per row, because the whole list is compared and one extra event fails the row.
        analytics->events.clear();
        c.send();
        EXPECT_EQ(analytics->names(), c.expected);
    }
    // Comes from the row with id 3: an unknown id sends no event but leaves a warning.
    EXPECT_TRUE(log.Has("[UseIngameRewards] wrong rewards id", engine::LogLevel::Warning));
}

// Starting from 48 saved displays, the three displays below bring the all-time count to 49, 50 and
// 51 while the per-run count goes 1, 2, 3. Per-run names carry three digits and all-time names
// four.
TEST_F(FirebaseTest, InterstitialCountersMilestonesAndIntervals) {
    engine::Prefs::SetInt("interstitial_impression_alltime_count", 48);
    StartAnalytics();
    analytics->events.clear();

    FirebaseEventManager::AdInterstitialDisplay();
    EXPECT_EQ(analytics->Count("interstitial_impression_001"), 1);
    EXPECT_EQ(analytics->Count("interval_from_last_interstitial"), 0) << "nothing closed before";
    Seconds(1);
    FirebaseEventManager::AdInterstitialEnd();
    // This interval needs two ends, and this is the first of the run.
    EXPECT_EQ(analytics->Count("interval_between_end_of_interstitial"), 0);
    // Taken with no frame in between, so it equals the engine time at which the ad ended.
    const float firstEnd = engine::Time::time();

    Seconds(10);
    analytics->events.clear();
    FirebaseEventManager::AdInterstitialDisplay();  // the 50th ever
    EXPECT_EQ(analytics->Count("interstitial_impression_alltime_0050"), 1);
    auto* interval = Param("interval_from_last_interstitial", "elpased_time_sec");
    ASSERT_NE(interval, nullptr);
    EXPECT_NEAR(std::get<double>(interval->value), engine::Time::time() - firstEnd, 1e-3);
    // Seconds advances in whole frames and may miss 10 by up to one of them, hence kDt in the
    // tolerance. The check before it uses the measured times and can be tight.
    EXPECT_NEAR(std::get<double>(interval->value), 10, kDt + 1e-3);
    FirebaseEventManager::AdInterstitialEnd();
    EXPECT_EQ(analytics->Count("interval_between_end_of_interstitial"), 1);

    analytics->events.clear();
    FirebaseEventManager::AdInterstitialDisplay();
    auto* count = Param("ad_interstitial_count", "count");
    ASSERT_NE(count, nullptr);
    // The parameter carries the per-run count, 3, not the all-time 51.
    EXPECT_DOUBLE_EQ(std::get<double>(count->value), 3);
    EXPECT_EQ(analytics->Count("interstitial_impression_003"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("interstitial_impression_alltime_count"), 51);

    // The fifth full-screen ad of the run, whatever its format.
    FirebaseEventManager::AdRewardDisplay();
    // Three interstitials and one rewarded ad make four; the next rewarded ad is the fifth.
    EXPECT_EQ(analytics->Count("ad_impression_5_times"), 0);
    FirebaseEventManager::AdRewardDisplay();
    EXPECT_EQ(analytics->Count("ad_impression_5_times"), 1);
    // Still 1 after two rewarded ads, as the name belongs to the first one only.
    EXPECT_EQ(analytics->Count("reward_alltime_0001"), 1);
}

TEST_F(FirebaseTest, StageAndPlayCountersPersist) {
    engine::Prefs::SetInt("player_playcount", 9);
    StartAnalytics();
    analytics->events.clear();
    FirebaseEventManager::GameStart();
    FirebaseEventManager::LevelStart();
    FirebaseEventManager::LevelStart();
    FirebaseEventManager::LevelClear();
    // The saved 9 becomes 10 in GameStart and hits the play milestone. The list is compared in
    // order, so moving a send inside these methods breaks it.
    EXPECT_EQ(analytics->names(),
              (std::vector<std::string>{"play_10_times", "stage_first_start", "stage_start", "stage_first_end", "stage_clear_001"}));
    EXPECT_EQ(engine::Prefs::GetInt("player_playcount"), 10);
    EXPECT_EQ(engine::Prefs::GetInt("total_level_start_count"), 2);
    EXPECT_FALSE(FirebaseEventManager::UpdateFirstPlayTime1Min()) << "not the first play any more";
}

TEST_F(FirebaseTest, SavedCountersStopAtTheTopInsteadOfWrapping) {
    const int top = std::numeric_limits<int>::max();
    // Seeded ahead of StartAnalytics with 2147483647, the largest int on the usual platforms. One
    // more increment would overflow, which is undefined for a signed int.
    for (const char* key : {FirebaseEventManager::key_totalPlaycount, FirebaseEventManager::key_totalLevelStartCount,
                            FirebaseEventManager::key_totalLevelClearCount, FirebaseEventManager::key_interstitialAlltime,
                            FirebaseEventManager::key_rewardAlltime})
        engine::Prefs::SetInt(key, top);
    StartAnalytics();
    analytics->events.clear();
    FirebaseEventManager::GameStart();
    FirebaseEventManager::LevelStart();
    FirebaseEventManager::LevelClear();
    FirebaseEventManager::AdInterstitialDisplay();
    FirebaseEventManager::AdRewardDisplay();
    // Read from Prefs rather than the statics, so it is the saved value that is shown to hold.
    for (const char* key : {FirebaseEventManager::key_totalPlaycount, FirebaseEventManager::key_totalLevelStartCount,
                            FirebaseEventManager::key_totalLevelClearCount, FirebaseEventManager::key_interstitialAlltime,
                            FirebaseEventManager::key_rewardAlltime})
        EXPECT_EQ(engine::Prefs::GetInt(key), top) << key;
    const auto names = analytics->names();
    // A full counter must not be taken for a first stage, as could happen if it wrapped or
    // restarted.
    EXPECT_EQ(std::count(names.begin(), names.end(), "stage_first_start"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "stage_first_end"), 0);
}

// No frames run in the loop: each call itself counts as one minute. Calls 1 to 30 return true and
// call 31 returns false, which tells the caller that counting is over.
TEST_F(FirebaseTest, FirstPlayMinutesSendD0AtTheirMarks) {
    StartAnalytics();
    analytics->events.clear();
    std::vector<int> sentAt;
    for (int minute = 1; minute <= 31; ++minute) {
        // Comparing the count before and after the call ties each D0 to the minute that sent it.
        const int before = analytics->Count("D0");
        const bool counted = FirebaseEventManager::UpdateFirstPlayTime1Min();
        EXPECT_EQ(counted, minute <= 30) << minute;
        if (analytics->Count("D0") > before) sentAt.push_back(minute);
    }
    EXPECT_EQ(sentAt, (std::vector<int>{1, 3, 5, 7, 10, 30}));
}
