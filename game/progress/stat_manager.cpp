/*
 * Keeps the player's levels in static memory and turns them into fighter stats, and makes up AI
 * stats, reaction times and points from league and rank. Load must follow the rank record, because
 * SetAiLV checks the current league. Upgrades change memory and raise event_StatUp; nothing
 * reaches the store until Save is called.
 */
#include "game/progress/stat_manager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/random.hpp"
#include "engine/io/prefs.hpp"
#include "game/progress/rank_manager.hpp"
#include "game/progress/saved_value.hpp"

namespace gameplay {

// In league 1 the given value is dropped, not kept for later: the next Save stores 1 over a higher
// saved level.
void StatManager::SetAiLV(int value) { _aiLV = RankManager::youLeague() == 1 ? 1 : value; }

void StatManager::Load() {
    playCount = ReadIntInRange("playCount", 0, 0, std::numeric_limits<int>::max(), 0);
    SetAiLV(ReadIntInRange("lvAIBaseStats", 1, 1, std::numeric_limits<int>::max(), 1));
    lvAttack = ReadIntClamped("lvAttack", 1, 1, kMaxSaneLevel);
    lvAttackImpact = ReadIntClamped("lvAttackImpact", 1, 1, kMaxSaneLevel);
    lvDefense = ReadIntClamped("lvDefense", 1, 1, kMaxSaneLevel);
    lvWeight = ReadIntClamped("lvWeight", 1, 1, kMaxSaneLevel);
    lvCritical = ReadIntClamped("lvCritical", 1, 1, kMaxSaneLevel);
    // Stamina has no saved level, so the player's stamina stat stays at base_stmRegen.
    lvStamina = 1;
}

void StatManager::Save() {
    engine::Prefs::SetInt("playCount", playCount);
    engine::Prefs::SetInt("lvAIBaseStats", _aiLV);
    engine::Prefs::SetInt("lvAttack", lvAttack);
    engine::Prefs::SetInt("lvAttackImpact", lvAttackImpact);
    engine::Prefs::SetInt("lvDefense", lvDefense);
    engine::Prefs::SetInt("lvWeight", lvWeight);
    engine::Prefs::SetInt("lvCritical", lvCritical);
}

// Only full hundreds count: 250 training points give 2, and 99 give 0. Save does not store them.
float StatManager::trainingStat_ATK() { return std::floor(_trainingEXP_ATK / traingingEXP_StatUp); }
float StatManager::trainingStat_DEF() { return std::floor(_trainingEXP_DEF / traingingEXP_StatUp); }

float StatManager::CalAttackDmgPoints(int lv, float base) {
    int L = std::max(lv, 1);
    // Each level past the first adds half the base: base 10 at level 3 gives 20.
    return base + base * 0.5f * static_cast<float>(L - 1);
}

float StatManager::CalAttackImpactPoints(int lv, float base) {
    int L = std::max(lv, 1);
    return base + base * 0.5f * static_cast<float>(L - 1);
}

float StatManager::CalWeight(int lv, float base) {
    int L = std::max(lv, 1);
    // Weight grows by a flat 10 per level whatever the base: 50 at level 3 gives 70.
    return base + (10.0f * static_cast<float>(L) - 10.0f);
}

float StatManager::CalStmRegenSpdTime(int lv, float base) {
    int L = std::max(lv, 1);
    return base + 0.01f * static_cast<float>(L - 1);
}

int StatManager::CalCost(int lv) {
    int L = std::max(lv, 1);
    // The price is 225 per level, so level 3 costs 675. Multiplying as long long keeps a huge
    // level from overflowing int before the range check.
    float cost = static_cast<float>(150 * static_cast<long long>(L)) * 1.5f;
    // A price past the int range would be undefined to convert; nobody can pay it anyway.
    if (cost >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(cost);
}

// Moves both attack levels together before raising the event, so handlers read the new values.
// Payment is left to the caller.
bool StatManager::UpgradeAttack() {
    lvAttack = SaturatingAdd(lvAttack, 1);
    lvAttackImpact = SaturatingAdd(lvAttackImpact, 1);
    event_StatUp.Raise("Attack");
    return true;
}

bool StatManager::UpgradeDefense() {
    lvDefense = SaturatingAdd(lvDefense, 1);
    lvWeight = SaturatingAdd(lvWeight, 1);
    event_StatUp.Raise("Defense");
    return true;
}

Stats StatManager::GetPlayerStat() {
    Stats s;
    s.attack = CalAttackDmgPoints(lvAttack, base_attack) + trainingStat_ATK();
    // Impact shares the attack training bonus, as weight uses the defence one.
    s.impact = CalAttackImpactPoints(lvAttackImpact, base_atkImpact) + trainingStat_ATK();
    s.weight = CalWeight(lvWeight, base_weight) + trainingStat_DEF();
    s.stamina = CalStmRegenSpdTime(lvStamina, base_stmRegen);
    return s;
}

Stats StatManager::AIStatsLevel(int atkLv, int defLv) {
    float q = (100.0f - static_cast<float>(RankManager::youRank())) / 100.0f;
    // f scales all four stats by the player's rank: rank 100 gives 0.5, rank 50 gives 0.64 and
    // rank 1 about 1.05.
    float f = q * q * 0.56f + 0.5f;
    float A = static_cast<float>(std::max(atkLv, 1));
    float D = static_cast<float>(std::max(defLv, 1));
    Stats s;
    s.attack = f * (ai_base_attack + ai_base_attack * 0.5f * (A - 1));
    s.impact = f * (ai_base_atkImpact + ai_base_atkImpact * 0.5f * (A - 1));
    s.weight = f * (ai_base_weight + 10.0f * D - 10.0f);
    s.stamina = f * (ai_base_stmRegen + 0.01f * (D - 1));
    return s;
}

Stats StatManager::GetAIStats(int league) {
    if (league == 1) return AIStatsLevel(1, 1);
    int a = engine::Random::Range(1, 6);
    int d = engine::Random::Range(1, 5);
    // Attack and defence are rolled separately, so opponents of one league differ in balance.
    // AIStatsLevel raises a product below 1 to 1.
    return AIStatsLevel(league * a, league * d);
}

float StatManager::GetAIResponse(int league) {
    struct Bounds {
        float min, max;
    };
    static constexpr Bounds kByLeague[] = {{1.5f, 2.0f},   {0.5f, 1.5f},  {0.5f, 1.0f},   {0.4f, 0.6f},
                                           {0.3f, 0.6f},   {0.25f, 0.6f}, {0.25f, 0.5f},  {0.25f, 0.4f},
                                           {0.25f, 0.3f},  {0.15f, 0.25f}};
    if (league < 1 || league > 10) return 3.0f;
    // League 1 reads the slowest pair, 1.5 to 2.0, and league 10 the quickest, 0.15 to 0.25. The
    // check above keeps the index inside the table.
    const Bounds& b = kByLeague[league - 1];
    return engine::Random::Range(b.min, b.max);
}

int StatManager::GetAIBP() {
    float p = static_cast<float>(RankManager::youRankPoints);
    // With 1000 points the result lies between 850 and 1500, leaning above the player's own.
    return RankManager::youRankPoints + static_cast<int>(std::trunc(engine::Random::Range(-0.15f * p, 0.5f * p)));
}

int StatManager::GetAIBP(int league) {
    if (league == RankManager::youLeague()) return GetAIBP();
    // Other leagues start from 250 points each: league 4 has base 1000 and yields 850 to 1800.
    int b = 250 * league;
    float fb = static_cast<float>(b);
    return b + static_cast<int>(std::trunc(engine::Random::Range(-0.15f * fb, 0.8f * fb)));
}

// The stored levels are not rewritten here, so a later Load brings them back.
void StatManager::ResetState() {
    playCount = 0;
    _aiLV = 1;
    lvAttack = lvDefense = lvAttackImpact = lvWeight = lvCritical = lvStamina = 1;
    _trainingEXP_ATK = _trainingEXP_DEF = 0;
    _tutPassed.Forget();
    event_StatUp.Clear();
}

}  // namespace gameplay
