/*
 * Decides when timed rewards are due, pays the login cycle and books reminders. IsRewardAlready
 * compares a stored claim time with the clock, and SaveNowDate writes that time when a claim is
 * made. GotDayRewards pays for the stored day and then moves the day on. The free draw keeps its
 * count both in memory and in preferences, so UpdateSkillFreeSpinRemain has to refresh the memory
 * copy before UseSkillFreeSpin lowers it.
 */
#include "game/progress/daily_reward_manager.hpp"

#include <cmath>

#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/io/prefs.hpp"
#include "game/progress/coin_manager.hpp"
#include "game/progress/progress_hooks.hpp"
#include "game/progress/saved_value.hpp"
#include "game/progress/skill_manager.hpp"

namespace gameplay {

// A day outside 1..7 gives an empty reward: no coins and no skills. rewardDays keeps the stored
// day inside that range.
DailyRewardManager::DayReward DailyRewardManager::GetDayReward(int day) {
    switch (day) {
        case 1: return {1000, {}};
        case 2: return {2000, {}};
        case 3: return {0, {1009}};
        case 4: return {3000, {}};
        case 5: return {4000, {}};
        case 6: return {0, {1010}};
        case 7: return {5000, {1006, 1007, 1008}};
        default: return {};
    }
}

// True means the reward is due now, not that it was already taken. Elapsed hours count, not
// calendar days: a claim 23.5 hours old returns false with 0.5 hours left, and one exactly 24
// hours old returns true.
bool DailyRewardManager::IsRewardAlready(std::string_view key_date) {
    std::string stored = engine::Prefs::GetString(key_date, "");
    if (stored.empty()) return true;
    auto last = engine::DateTime::Parse(stored);
    if (!last) {
        // Without a readable claim time nobody can say 24 hours have not passed: the player gets
        // the reward rather than losing it for good.
        engine::Log::Warning("[login rewards] stored \"{}\" = \"{}\" is not a date; the reward is available", key_date,
                             stored);
        return true;
    }
    engine::DateTime now = engine::Clock::Now();
    double span = now.TotalHoursSince(*last);
    engine::Log::Info("{0} : now {1} lastClaimed {2}", key_date, now.ToString(), last->ToString());
    if (span < 0) {
        // The clock was set back past the claim: waiting for it to catch up could take any time,
        // so the reward is due; claiming it stores the new time and the 24 hours count from there.
        engine::Log::Warning("[login rewards] stored \"{}\" = \"{}\" is in the future; the reward is available", key_date,
                             stored);
        return true;
    }
    if (span >= 24.0) {
        engine::Log::Info("[login rewards] timeSpan {}h", span);
        return true;
    }
    engine::Log::Info("[login rewards] next in {}h", 24.0 - span);
    return false;
}

void DailyRewardManager::SaveNowDate(std::string_view key) {
    engine::Prefs::SetString(key, engine::Clock::Now().ToString());
}

int DailyRewardManager::rewardDays() {
    // A day outside the cycle would pay nothing and never come back to day 1.
    return ReadIntInRange(key_rewardDays, 1, 1, 7, 1);
}

bool DailyRewardManager::LoginRewardsAvailabe() {
    return ProgressHooks::RewardedAdAvailable() && IsRewardAlready(key_lastGetCoinReward);
}

// Pays nothing itself; it only stamps the claim time. GotDayRewards stamps the same key, so either
// call starts the wait that LoginRewardsAvailabe checks.
void DailyRewardManager::GetCoinRewards() { SaveNowDate(key_lastGetCoinReward); }

// Does not test whether the reward is due, so the caller asks first. Day 7 at mult 5 pays 25000
// coins, passes mult 5 for each of its three skills and returns "skill", although coins were paid
// too.
std::string DailyRewardManager::GotDayRewards(int mult) {
    SkillManager::ClearLastGotSkillList();
    int d = rewardDays();
    const DayReward reward = GetDayReward(d);
    if (reward.coins > 0) CoinManager::GetCoins(reward.coins * mult);
    for (int id : reward.skills) SkillManager::GotSkill(id, mult);
    if (!reward.skills.empty()) SkillManager::Save();
    const std::string result = reward.skills.empty() ? "coin" : "skill";
    SkillManager::LogGotSkillInfo();
    SaveNowDate(key_lastGetCoinReward);
    engine::Log::Info("got day {}", d);
    // Day 3 leads to 4, and day 7 wraps to 1. The day moves on with claims rather than with the
    // calendar, so a missed day does not restart the cycle.
    int next = d == 7 ? 1 : d + 1;
    engine::Prefs::SetInt(key_rewardDays, next);
    engine::Log::Info("next rewards day {}", next);
    AddNotificaion(24, "daily_reward_ready", "Your Daily Reward is ready! Launch the game to collect it!");
    return result;
}

void DailyRewardManager::UpdateSkillFreeSpinRemain() {
    _skillFreeSpinRemain = ReadIntClamped(key_skillFreeSpinRemain, 1, 0, 1);
    if (IsRewardAlready(key_lastSkillFreeSpin)) {
        // The count is set to 1, not increased, so draws left unused for several days do not pile
        // up.
        _skillFreeSpinRemain = 1;
        engine::Prefs::SetInt(key_skillFreeSpinRemain, 1);
    }
}

int DailyRewardManager::skillFreeSpinRemain() {
    UpdateSkillFreeSpinRemain();
    return _skillFreeSpinRemain;
}

// Works on the count in memory, which is 0 at process start, so skillFreeSpinRemain has to be
// called first. From 1 it drops to 0, and the stamp written here starts the 24 hours until the
// next draw.
void DailyRewardManager::UseSkillFreeSpin() {
    _skillFreeSpinRemain -= 1;
    engine::Prefs::SetInt(key_skillFreeSpinRemain, _skillFreeSpinRemain);
    SaveNowDate(key_lastSkillFreeSpin);
    if (_skillFreeSpinRemain <= 0)
        AddNotificaion(24, "daily_skill_free_spin",
                       "Your free spin is waiting! Open the app now and unlock your free skills!");
}

void DailyRewardManager::AddNotificaion(double hour, std::string_view id, std::string_view msg) {
    if (!ProgressHooks::NotificationsAvailable()) return;
    // Cancelling the same id first keeps a repeated call from leaving two reminders pending.
    ProgressHooks::CancelNotification(id);
    // Rounds to whole seconds: 24 hours become 86400 and 0.5 hours become 1800. Rounding rather
    // than truncating keeps a product just below a whole number from losing a second.
    auto fire = engine::Clock::Now().AddSeconds(static_cast<std::int64_t>(std::llround(hour * 3600.0)));
    ProgressHooks::ScheduleNotification(id, msg, fire);
}

void DailyRewardManager::ResetState() { _skillFreeSpinRemain = 0; }

}  // namespace gameplay
