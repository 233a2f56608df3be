#pragma once
// The fight's formulas, kept apart from the components so they can be read (and checked) alone.
#include "engine/core/math.hpp"

namespace gameplay {

class Player;

class PlayerUtils {
public:
    static float CalBlowAwayPower(float totalDmgTaken, float atkImpact, float targetWeight);
    static float CalBlowPercentage(float maxHP, float currentHP);
    // The first active fighter in the scene with this id, or null.
    static Player* FindActivePlayer(int id);

    // The throw of one hit. `damage` is after the victim's damage multiplier, `totalDmgTaken`
    // includes it, `atkImpact` is after the victim's weight multiplier.
    struct Knockback {
        engine::Vector3 velocity{0};
        float power = 0;
    };
    static constexpr float kOneHitLaunch = 9000;   // above this, damage or impact launches outright
    static constexpr float kMaxRightwardSpeed = 15;
    static Knockback CalKnockback(engine::Vector3 attackDir, float damage, float totalDmgTaken, float atkImpact,
                                  float targetWeight, float blowMult);
    static float CalKnockedTime(float power, float minTime, float perPower, float maxTime);
};

}  // namespace gameplay
