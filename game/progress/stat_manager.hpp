#pragma once
// The player's stat levels and what they turn into: the fighter's Stats, upgrade prices, the
// lobby training bonus, and the AI opponents' stats, reaction times and shown battle points.
// Levels are loaded once at start-up (after the rank record) and saved by the callers.
#include <string>

#include "engine/core/event.hpp"
#include "game/progress/saved_value.hpp"
#include "game/progress/stats.hpp"

namespace gameplay {

class StatManager {
public:
    using Stats = gameplay::Stats;

    static inline int playCount = 0;
    static int aiLV() { return _aiLV; }
    static void SetAiLV(int value);  // held at 1 while the player is in the Wooden league
    static inline int lvAttack = 1;
    static inline int lvDefense = 1;
    static inline int lvAttackImpact = 1;
    static inline int lvWeight = 1;
    static inline int lvCritical = 1;
    static inline int lvStamina = 1;
    static constexpr float base_attack = 10;
    static constexpr float base_atkImpact = 4;
    static constexpr float base_weight = 50;
    static constexpr float base_stmRegen = 0.5f;
    static constexpr float ai_base_attack = 6;
    static constexpr float ai_base_atkImpact = 4;
    static constexpr float ai_base_weight = 20;
    static constexpr float ai_base_stmRegen = 0.5f;
    static constexpr float baseCriticalChance = 0.15f;
    static constexpr float traingingEXP_StatUp = 100;
    static inline engine::Event<std::string> event_StatUp;

    static void Load();
    static void Save();

    static bool tutorialPassed() { return _tutPassed.passed(); }
    static void SetTutorialPassed(bool passed) { _tutPassed.Set(passed); }

    static float trainingEXP_ATK() { return _trainingEXP_ATK; }
    static void SetTrainingEXP_ATK(float exp) { _trainingEXP_ATK = exp; }
    static float trainingEXP_DEF() { return _trainingEXP_DEF; }
    static void SetTrainingEXP_DEF(float exp) { _trainingEXP_DEF = exp; }
    static float trainingStat_ATK();
    static float trainingStat_DEF();

    static float CalAttackDmgPoints(int lv, float base_point);
    static float CalAttackImpactPoints(int lv, float base_point);
    static float CalWeight(int lv, float base_point);
    static float CalStmRegenSpdTime(int lv, float base_point);
    static int CalCost(int lv);

    static bool UpgradeAttack();
    static bool UpgradeDefense();

    static Stats GetPlayerStat();
    static Stats GetAIStats(int league);
    static Stats AIStatsLevel(int atkLv, int defLv);
    static float GetAIResponse(int league);
    static int GetAIBP();
    static int GetAIBP(int league);

    // Levels no player can reach (a hand-edited store); loads clamp to it so prices stay finite.
    static constexpr int kMaxSaneLevel = 10000;

    static void ResetState();  // memory back to process start (tests)

private:
    static inline int _aiLV = 1;
    static inline float _trainingEXP_ATK = 0;
    static inline float _trainingEXP_DEF = 0;
    static inline TutorialFlag _tutPassed{"stat_tutorialPassed"};
};

}  // namespace gameplay
