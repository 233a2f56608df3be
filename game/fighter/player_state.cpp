/*
 * Turns stats, charge time and hit count into the values a fight uses: damage multiplier, critical
 * roll, clash result and combo events. SetStats loads the numbers, and ResetHP and ResetLife
 * refill from what is stored. The combo setter reports through the event hub under this fighter's
 * id.
 */
#include "game/fighter/player_state.hpp"

#include <climits>
#include <cmath>

#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_event.hpp"

namespace gameplay {

engine::Vector4 PlayerState::color() const {
    if (auto* p = player.get()) return p->color;
    return engine::Vector4(0);
}

// Grows linearly up to double: a charge of 0.4 gives 1.4, while 3 is capped at 2. Negative values
// give 1.
float PlayerState::exMultiplier() const {
    if (exChargTimes < 0) return 1;
    return 1 + std::min(exChargTimes, 1.0f);
}

void PlayerState::setComboHitCount(int value) {
    if (!hasCombo) return;
    if (value <= 0) {
        // Only a running combo raises the end event, so repeated resets stay silent. The event
        // goes out before the count is overwritten, so a listener can still read the final count.
        if (_comboCount > 0) {
            _maxComboCount = std::max(_maxComboCount, _comboCount);
            player::PlayerEvent::From from(id);
            player::PlayerEvent::OnComboEnd.Raise();
        }
        _comboCount = value;
        return;
    }
    _comboCount = value;
    player::PlayerEvent::From from(id);
    // Same formula as comboAtkMult: the first hit gives 1, the fifth 1.4.
    player::PlayerEvent::OnCombo.Raise(value, 1 + 0.1f * static_cast<float>(value - 1));
}

void PlayerState::SetStats(const StatManager::Stats& stats) {
    stats_attackPoints = stats.attack;
    stats_attackImpact = stats.impact;
    stats_weight = stats.weight;
    stats_criticalDmg = stats.critical;
    // Also refills hp, but leaves total_damageTaken alone; ResetHP resets both.
    hp = stats.weight;
    stats_stmRegenSpd = stats.stamina;
}

void PlayerState::ResetHP() {
    total_damageTaken = 0;
    hp = stats_weight;
}

void PlayerState::ResetLife() { setLifes(_maxLifes); }

void PlayerState::SetAttackInfo(int playerID, engine::Vector3 direction, float damagePoints, float impact,
                                bool critical, float chargeTime) {
    attackInfo = AttackInfo{playerID, direction, damagePoints, impact, critical, chargeTime};
}

bool PlayerState::CheckIsCritical() const {
    float r = engine::Random::value();
    // Half a charge adds 0.075 to the base chance.
    return r < criticalChance + 0.15f * engine::Clamp(exChargTimes, 0.0f, 1.0f);
}

int PlayerState::ChargeLevel(float chargeTime) {
    // Truncation toward zero; what cannot be represented (infinity, NaN, huge) becomes the most
    // negative integer, the way the hardware conversion reports it, instead of undefined behaviour.
    float scaled = chargeTime * 10.0f;
    if (!std::isfinite(scaled) || scaled >= 2147483648.0f || scaled < -2147483648.0f) return INT_MIN;
    return static_cast<int>(scaled);
}

int PlayerState::CompareAttackInfo(const AttackInfo& a1, const AttackInfo& a2) {
    int l1 = ChargeLevel(a1.chargeTime);
    int l2 = ChargeLevel(a2.chargeTime);
    // Full means level 9, from about 0.9 seconds. Charges of 1.2 and 0.95 give levels 12 and 9, so
    // the first wins; two charges on the same level tie. INT_MIN is never full, so an infinite
    // charge cannot win.
    bool full1 = l1 >= 9;
    bool full2 = l2 >= 9;
    if (full1 && full2) {
        if (l1 > l2) return 1;
        if (l2 > l1) return 2;
        return 0;
    }
    if (full1) return 1;
    if (full2) return 2;
    return 0;
}

void PlayerState::RespawnInvis() {
    // An older routine left running would end first and clear the flag partway through the new
    // protection.
    StopRoutine(_respawnInvis);
    _respawnInvis = StartRoutine(RespawnInvisRoutine());
}

engine::Routine PlayerState::RespawnInvisRoutine() {
    isRespawnInvis = true;
    co_await engine::Wait(respawnInvis_times);
    isRespawnInvis = false;
}

}  // namespace gameplay
