#pragma once
// The catalogue of the game's own analytics events, and the counters some of them carry or that
// decide when a milestone event fires. Persisted counters live in the preferences store.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/clock.hpp"

namespace orvane::firebase {

class FirebaseEventManager {
public:
    static inline bool ready = false;
    static constexpr const char* key_totalPlaycount = "player_playcount";
    static constexpr const char* key_totalLevelStartCount = "total_level_start_count";
    static constexpr const char* key_totalLevelClearCount = "total_level_clear_count";
    static constexpr const char* key_interstitialAlltime = "interstitial_impression_alltime_count";
    static constexpr const char* key_rewardAlltime = "reward_alltime_count";
    static constexpr const char* key_firstPlayDate = "first_play_date";

    static inline int total_play_count = 0;
    static inline int total_level_start_count = 0;
    static inline int total_level_clear_count = 0;
    static inline int ad_impression_count = 0;
    static inline int interstitial_impression_count = 0;
    static inline int interstitial_impression_alltime_count = 0;
    static inline int ad_reward_count = 0;
    static inline int reward_alltime_count = 0;
    static inline std::optional<engine::DateTime> first_play_date;
    static inline int firstplay_time_min = 0;
    static inline float _adInterstitialEndTime = 0;

    static void init();
    static std::string LeagueToString(int num);
    static void LeagueTopRank(int league);
    static void BattleResult(int league, int result);
    static void ClaimDailyRewards();
    static void ClaimBattleEndMultiplyReward();
    static void UseSkillSpin_Ad();
    static void UseSkillSpin_FreeDaily();
    static void ClaimGetMoreCoins();
    static void UseIngameRewards(int id);
    static void EquipSkill(int skill_id);
    static void EquipEqm(int eqm_id);
    static void GetEqm(int eqm_id, bool watchAd);
    static void UnlockAvatar();
    static void UnlockColor();
    static void AdInterstitialDisplay();
    static void AdInterstitialEnd();
    static void AdRewardDisplay();
    static void UpdateAdImpressionCount();
    static void AdInterstitialIntervalFromLast(double sec);
    static void AdInterstitialIntervalBetweenEnd(double sec);
    static void GameStart();
    static void LevelStart();
    static void LevelClear();
    static bool UpdateFirstPlayTime1Min();
    static void OnAppFocus(bool focus);
    static void OnAppQuit();

    // Zero padding of milestone numbers: D3 gives "003", D4 "0010".
    static std::string D3(int n);
    static std::string D4(int n);

    static void Reset();  // every counter and the flag back to a fresh process (tests)
};

}  // namespace orvane::firebase
