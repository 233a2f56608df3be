/*
 * Computes how hard, how fast and for how long a hit throws its victim, and looks up fighters by
 * id. CalKnockback builds on CalBlowAwayPower; the formulas keep no state. Weight and maximum HP
 * are divisors, so callers must pass non-zero values.
 */
#include "game/fighter/player_utils.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "game/fighter/player.hpp"

namespace gameplay {

float PlayerUtils::CalBlowAwayPower(float totalDmgTaken, float atkImpact, float targetWeight) {
    // Impact 40, damage taken 50 and weight 100 give 2 + 5 + 5 = 12.
    return atkImpact / 20 + totalDmgTaken / targetWeight * 10 + 5;
}

float PlayerUtils::CalBlowPercentage(float maxHP, float currentHP) { return (maxHP - currentHP) / maxHP * 100; }

Player* PlayerUtils::FindActivePlayer(int id) {
    for (Player* p : engine::GameObject::FindObjectsOfType<Player>())
        if (p->playerID() == id) return p;
    return nullptr;
}

PlayerUtils::Knockback PlayerUtils::CalKnockback(engine::Vector3 attackDir, float damage, float totalDmgTaken,
                                                 float atkImpact, float targetWeight, float blowMult) {
    Knockback k;
    engine::Vector3 d = engine::Normalized(attackDir);
    // This early return skips both blowMult and the rightward cap.
    if (damage > kOneHitLaunch || atkImpact > kOneHitLaunch) {
        k.velocity = d * 100.0f;
        k.power = 100;
        return k;
    }
    k.power = CalBlowAwayPower(totalDmgTaken, atkImpact, targetWeight) * blowMult;
    k.velocity = d * k.power;
    // Only throws to the right are capped; the x-y direction is kept, z is not scaled.
    if (k.velocity.x > kMaxRightwardSpeed) {
        // A velocity of (30, 10) gives s = 0.5 and becomes (15, 5). The power keeps its uncapped
        // value.
        float s = kMaxRightwardSpeed / k.velocity.x;
        k.velocity.y *= s;
        k.velocity.x = kMaxRightwardSpeed;
    }
    return k;
}

float PlayerUtils::CalKnockedTime(float power, float minTime, float perPower, float maxTime) {
    return std::min(minTime + power * perPower, maxTime);
}

}  // namespace gameplay
