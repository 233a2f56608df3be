#pragma once
// Time-gated rewards: the seven-day login cycle, the daily coin reward and the daily free skill
// draw, each renewed 24 hours after it was last claimed, and the reminders that announce them.
// The saved values are read from the preferences store on each use.
#include <string>
#include <string_view>
#include <vector>

namespace gameplay {

class DailyRewardManager {
public:
    static constexpr const char* key_lastGetCoinReward = "lastGetCoinReward";
    static constexpr const char* key_lastSkillFreeSpin = "lastSkillFreeSpin";
    static constexpr const char* key_skillFreeSpinRemain = "skillFreeSpinRemain";
    static constexpr const char* key_rewardDays = "rewardDays";

    // What a day of the login cycle pays at multiplier 1 (day 7: coins and three skills).
    struct DayReward {
        int coins = 0;
        std::vector<int> skills;  // one copy each
    };
    static DayReward GetDayReward(int day);

    static bool IsRewardAlready(std::string_view key_date);
    static void SaveNowDate(std::string_view key);
    static int rewardDays();
    static bool LoginRewardsAvailabe();
    static void GetCoinRewards();
    // Pays the current login day's reward (mult 1, or 5 after a rewarded advertisement) and
    // returns "coin" or "skill"; on "skill" the caller shows the skill summary.
    static std::string GotDayRewards(int mult);

    static void UpdateSkillFreeSpinRemain();
    static int skillFreeSpinRemain();  // runs the update first
    static void UseSkillFreeSpin();

    static void AddNotificaion(double hour, std::string_view id, std::string_view msg);

    static void ResetState();  // memory back to process start (tests)

private:
    static inline int _skillFreeSpinRemain = 0;
};

}  // namespace gameplay
