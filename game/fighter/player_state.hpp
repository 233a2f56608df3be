#pragma once
// One fighter's live numbers for the current battle, and the rules that turn them into the charge
// multiplier, the critical roll, the combo and the clash between two dashing fighters.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "game/progress/stat_manager.hpp"

namespace gameplay {

class Player;

class PlayerState : public engine::Component {
public:
    // The attack this fighter is making, copied by value.
    struct AttackInfo {
        int attackerID = 0;
        engine::Vector3 direction{0};  // a dash's unnormalised aim vector, an idle attack's facing
        float damagePoints = 0;        // before the victim's damage_mult
        float impact = 0;              // before the victim's weight_mult
        bool isCritical = false;
        float chargeTime = 0;          // the attacker's charge when the dash started
    };

    engine::Ref<Player> player;
    int id = 0;
    int _maxLifes = 3;
    float hp = 100;
    float stats_attackPoints = 0;
    float stats_attackImpact = 0;
    float stats_weight = 0;
    float stats_stmRegenSpd = 0.5f;
    float damage_mult = 1;
    float weight_mult = 1;
    float maxDamageDealt = 0;
    int lastAttackerID = -1;
    int killCount = 0;
    float respawnInvis_times = 2;
    bool isRespawnInvis = false;
    engine::RoutineHandle _respawnInvis;
    float blow_mult = 1;
    float stats_criticalDmg = 0;
    float criticalChance = StatManager::baseCriticalChance;
    float criticalMult = 1.3f;
    float total_damageTaken = 0;
    float dashSpeed = 18;
    bool invisible = false;
    bool isGod = false;
    float exChargTimes = 0;
    float totalDamageDealt = 0;
    bool hasCombo = false;
    int _comboCount = 0;
    int _maxComboCount = 0;
    AttackInfo attackInfo;

    engine::Vector4 color() const;

    int lifes() const { return _lifes; }
    void setLifes(int value) { _lifes = value > 0 ? value : 0; }
    bool isDead() const { return _lifes <= 0; }

    float stats_maxHP() const { return stats_weight; }
    float hp_percentage() const { return hp / stats_weight; }

    // A dash aimed for one second or longer does double damage.
    float exMultiplier() const;

    engine::Vector3 attackDirection() const { return attackInfo.direction; }
    float attackDamagePoints() const { return attackInfo.damagePoints; }
    bool attackCritical() const { return attackInfo.isCritical; }
    float attackImpact() const { return attackInfo.impact; }

    int comboHitCount() const { return _comboCount; }
    // Counts only while hasCombo is set (the player's fighter); raises the hub's combo events.
    void setComboHitCount(int value);
    int maxComboCount() const { return _maxComboCount > _comboCount ? _maxComboCount : _comboCount; }
    float comboAtkMult() const { return 1 + 0.1f * static_cast<float>(_comboCount - 1); }

    void SetStats(const StatManager::Stats& stats);
    void ResetHP();
    void ResetLife();
    void SetAttackInfo(int playerID, engine::Vector3 direction, float damagePoints, float impact, bool critical,
                       float chargeTime);
    AttackInfo GetAttackInfo() const { return attackInfo; }

    // Rolled once at the start of every dash: a full charge adds 15 percentage points.
    bool CheckIsCritical() const;

    // The clash of two dashing fighters: 1 when a1 wins, 2 when a2 wins, 0 when neither does.
    static int CompareAttackInfo(const AttackInfo& a1, const AttackInfo& a2);
    // The charge level behind the clash rule: tenths of a second, truncated.
    static int ChargeLevel(float chargeTime);

    // Starts (or restarts) the post-respawn protection.
    void RespawnInvis();

private:
    engine::Routine RespawnInvisRoutine();
    int _lifes = 3;
};

}  // namespace gameplay
