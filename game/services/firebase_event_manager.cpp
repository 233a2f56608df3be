/*
 * Turns game happenings into analytics events sent through FirebaseUtils::LogEvent, and counts
 * plays, stages and ad displays to decide when milestone events fire. init loads the persisted
 * totals from the preferences store; after that, the counting methods raise a counter, write it
 * back if it is a persisted one, and compare it with exact milestone values. The per-run counters
 * and the interstitial end time live only in memory. init has to come before any counting, or the
 * totals would grow from zero and overwrite the stored ones.
 */
#include "game/services/firebase_event_manager.hpp"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "engine/core/log.hpp"
#include "engine/core/saturating.hpp"
#include "engine/core/time.hpp"
#include "engine/io/prefs.hpp"
#include "game/services/firebase_utils.hpp"

namespace orvane::firebase {
namespace {

// Exact match, not a threshold: because counters grow by one, a milestone is met once on the way
// up, and a count of 8 in the run list gives nothing.
template <std::size_t N>
bool IsOneOf(int n, const std::array<int, N>& list) {
    return std::find(list.begin(), list.end(), n) != list.end();
}

// Compared with the in-memory interstitial count, so these milestones can fire again after a
// restart.
constexpr std::array<int, 9> kRunMilestones{1, 3, 5, 7, 10, 30, 50, 70, 100};
// Used for both interstitials and rewarded ads, each against its own persisted total.
constexpr std::array<int, 6> kAlltimeMilestones{1, 10, 50, 100, 250, 500};
constexpr std::array<int, 6> kStageClearMilestones{1, 5, 10, 20, 50, 100};
constexpr std::array<int, 6> kFirstPlayMinutes{1, 3, 5, 7, 10, 30};

float Now() { return engine::Time::time(); }

}  // namespace

// The width is a minimum, so D3(1000) gives "1000" and nothing is cut off.
std::string FirebaseEventManager::D3(int n) { return fmt::format("{:03d}", n); }
std::string FirebaseEventManager::D4(int n) { return fmt::format("{:04d}", n); }

// Clears memory only. The preferences keep their values, and a later init() loads them back.
void FirebaseEventManager::Reset() {
    ready = false;
    total_play_count = total_level_start_count = total_level_clear_count = 0;
    ad_impression_count = interstitial_impression_count = interstitial_impression_alltime_count = 0;
    ad_reward_count = reward_alltime_count = 0;
    first_play_date.reset();
    firstplay_time_min = 0;
    _adInterstitialEndTime = 0;
}

void FirebaseEventManager::init() {
    using engine::Prefs;
    engine::Log::Info("[firebase] EventManager init");
    total_play_count = Prefs::GetInt(key_totalPlaycount, 0);
    total_level_start_count = Prefs::GetInt(key_totalLevelStartCount, 0);
    total_level_clear_count = Prefs::GetInt(key_totalLevelClearCount, 0);
    interstitial_impression_alltime_count = Prefs::GetInt(key_interstitialAlltime, 0);
    reward_alltime_count = Prefs::GetInt(key_rewardAlltime, 0);

    // The stored date doubles as the mark of an earlier launch: "first_open" is sent only while it
    // is empty, and writing the date closes that branch for later launches.
    const std::string stored = Prefs::GetString(key_firstPlayDate, "");
    if (stored.empty()) {
        FirebaseUtils::LogEvent("first_open");
        first_play_date = engine::Clock::Now();
        Prefs::SetString(key_firstPlayDate, first_play_date->ToString());
    } else {
        first_play_date = engine::DateTime::Parse(stored);
        // Kept as it is: a later fix of the text must still find the player's real first day.
        if (!first_play_date) engine::Log::Warning("[firebase] stored first_play_date '{}' does not parse", stored);
    }
    // Shows the raw stored text when it did not parse, so the log still tells what is kept.
    engine::Log::Info("first_play_date {}", first_play_date ? first_play_date->ToString() : stored);
    engine::Log::Info("interstitial_impression_alltime_count {}", interstitial_impression_alltime_count);
    engine::Log::Info("reward_alltime_count {}", reward_alltime_count);
    ready = true;
}

std::string FirebaseEventManager::LeagueToString(int num) { return fmt::format("league{:02d}", num); }

void FirebaseEventManager::LeagueTopRank(int league) { FirebaseUtils::LogEvent(LeagueToString(league) + "_rank1"); }

// Result codes other than 0, 1 and 2 send nothing. League 3 with result 1 sends "league03_win".
void FirebaseEventManager::BattleResult(int league, int result) {
    const char* outcome = nullptr;
    switch (result) {
        case 0: outcome = "lose"; break;
        case 1: outcome = "win"; break;
        case 2: outcome = "revive"; break;
        default: return;
    }
    FirebaseUtils::LogEvent(LeagueToString(league) + "_" + outcome);
}

void FirebaseEventManager::ClaimDailyRewards() { FirebaseUtils::LogEvent("ad_reward_daily"); }
void FirebaseEventManager::ClaimBattleEndMultiplyReward() { FirebaseUtils::LogEvent("ad_reward_battleend"); }
void FirebaseEventManager::UseSkillSpin_Ad() { FirebaseUtils::LogEvent("ad_reward_skillfreespin"); }
void FirebaseEventManager::UseSkillSpin_FreeDaily() { FirebaseUtils::LogEvent("skillfreespin_daily"); }
void FirebaseEventManager::ClaimGetMoreCoins() { FirebaseUtils::LogEvent("ad_reward_getmorecoins"); }

void FirebaseEventManager::UseIngameRewards(int id) {
    static constexpr std::array<const char*, 3> kNames{"godmode", "recovery", "bomb"};
    // The range check has to come before the array access below; id 1 gives
    // "ad_reward_ingame_recovery".
    if (id < 0 || id >= static_cast<int>(kNames.size())) {
        engine::Log::Warning("[UseIngameRewards] wrong rewards id");
        return;
    }
    FirebaseUtils::LogEvent(std::string("ad_reward_ingame_") + kNames[static_cast<std::size_t>(id)]);
}

void FirebaseEventManager::EquipSkill(int skill_id) { FirebaseUtils::LogEvent(fmt::format("skill_{}", skill_id)); }
void FirebaseEventManager::EquipEqm(int eqm_id) { FirebaseUtils::LogEvent(fmt::format("eqm_{}", eqm_id)); }
// The event tells only how the item was obtained, by an ad or by coins, not which item it was.
void FirebaseEventManager::GetEqm(int, bool watchAd) {
    FirebaseUtils::LogEvent(std::string("eqm_get_by_") + (watchAd ? "ad_reward" : "coins"));
}
void FirebaseEventManager::UnlockAvatar() { FirebaseUtils::LogEvent("ad_reward_avatarunlock"); }
void FirebaseEventManager::UnlockColor() { FirebaseUtils::LogEvent("ad_reward_colorunlock"); }

// One display raises three counters: this run's interstitials, this run's ads of both kinds, and
// the persisted total. The tenth display of a run sends "interstitial_impression_010", while the
// tenth ever sends "interstitial_impression_alltime_0010".
void FirebaseEventManager::AdInterstitialDisplay() {
    interstitial_impression_count = engine::SaturatingAdd(interstitial_impression_count, 1);
    FirebaseUtils::LogEvent("ad_interstitial_count", "count", interstitial_impression_count);
    UpdateAdImpressionCount();
    if (IsOneOf(interstitial_impression_count, kRunMilestones))
        FirebaseUtils::LogEvent("interstitial_impression_" + D3(interstitial_impression_count));
    interstitial_impression_alltime_count = engine::SaturatingAdd(interstitial_impression_alltime_count, 1);
    engine::Prefs::SetInt(key_interstitialAlltime, interstitial_impression_alltime_count);
    if (IsOneOf(interstitial_impression_alltime_count, kAlltimeMilestones))
        FirebaseUtils::LogEvent("interstitial_impression_alltime_" + D4(interstitial_impression_alltime_count));
    // Zero means that no interstitial has ended in this run, so the first display reports no gap.
    // If one ended at 100 s and the next appears at 160 s, 60 is sent.
    if (_adInterstitialEndTime > 0) AdInterstitialIntervalFromLast(Now() - _adInterstitialEndTime);
}

// Measures from end to end, so the later ad's own showing time is included: ends at 100 s and 190
// s report 90. The old time must be read before it is replaced.
void FirebaseEventManager::AdInterstitialEnd() {
    const float now = Now();
    if (_adInterstitialEndTime > 0) AdInterstitialIntervalBetweenEnd(now - _adInterstitialEndTime);
    _adInterstitialEndTime = now;
}

// The per-run count travels as the event's parameter, while the persisted total alone decides the
// milestones.
void FirebaseEventManager::AdRewardDisplay() {
    ad_reward_count = engine::SaturatingAdd(ad_reward_count, 1);
    FirebaseUtils::LogEvent("ad_reward_count", "count", ad_reward_count);
    UpdateAdImpressionCount();
    reward_alltime_count = engine::SaturatingAdd(reward_alltime_count, 1);
    engine::Prefs::SetInt(key_rewardAlltime, reward_alltime_count);
    if (IsOneOf(reward_alltime_count, kAlltimeMilestones))
        FirebaseUtils::LogEvent("reward_alltime_" + D4(reward_alltime_count));
}

// Shared by interstitials and rewarded ads, so three of one and two of the other reach 5. The
// equality test sends the event once per run.
void FirebaseEventManager::UpdateAdImpressionCount() {
    ad_impression_count = engine::SaturatingAdd(ad_impression_count, 1);
    if (ad_impression_count == 5) FirebaseUtils::LogEvent("ad_impression_5_times");
}

void FirebaseEventManager::AdInterstitialIntervalFromLast(double sec) {
    FirebaseUtils::LogEvent("interval_from_last_interstitial", "elpased_time_sec", sec);
}

void FirebaseEventManager::AdInterstitialIntervalBetweenEnd(double sec) {
    FirebaseUtils::LogEvent("interval_between_end_of_interstitial", "elpased_time_sec", sec);
}

// The total survives restarts, so the tenth play is counted over all runs, not within one.
void FirebaseEventManager::GameStart() {
    total_play_count = engine::SaturatingAdd(total_play_count, 1);
    engine::Prefs::SetInt(key_totalPlaycount, total_play_count);
    engine::Log::Info(" total_play_count {}", total_play_count);
    if (total_play_count == 10) FirebaseUtils::LogEvent("play_10_times");
}

// Since the total is persisted, "stage_first_start" marks the player's first start ever, not the
// first of this run.
void FirebaseEventManager::LevelStart() {
    total_level_start_count = engine::SaturatingAdd(total_level_start_count, 1);
    engine::Prefs::SetInt(key_totalLevelStartCount, total_level_start_count);
    FirebaseUtils::LogEvent(total_level_start_count == 1 ? "stage_first_start" : "stage_start");
}

// Milestones come on top of the ordinary event: the first clear sends "stage_first_end" and
// "stage_clear_001", the fifth "stage_end" and "stage_clear_005".
void FirebaseEventManager::LevelClear() {
    total_level_clear_count = engine::SaturatingAdd(total_level_clear_count, 1);
    engine::Prefs::SetInt(key_totalLevelClearCount, total_level_clear_count);
    FirebaseUtils::LogEvent(total_level_clear_count == 1 ? "stage_first_end" : "stage_end");
    if (IsOneOf(total_level_clear_count, kStageClearMilestones))
        FirebaseUtils::LogEvent("stage_clear_" + D3(total_level_clear_count));
}

// Each call counts as one minute, so the pace is up to the caller. The result says whether
// counting is still going on: call 30 sends its event and returns true, call 31 returns false, and
// so does any call once a second play has been counted.
bool FirebaseEventManager::UpdateFirstPlayTime1Min() {
    if (total_play_count > 1) return false;
    firstplay_time_min = engine::SaturatingAdd(firstplay_time_min, 1);
    if (firstplay_time_min > 30) return false;
    engine::Log::Info("UpdateFirstPlayTime (m) {}", firstplay_time_min);
    if (IsOneOf(firstplay_time_min, kFirstPlayMinutes))
        FirebaseUtils::LogEvent("D0", "total_usage_min", firstplay_time_min);
    return true;
}

void FirebaseEventManager::OnAppFocus(bool) {}

void FirebaseEventManager::OnAppQuit() { engine::Log::Info("play count {}", total_play_count); }

}  // namespace orvane::firebase
