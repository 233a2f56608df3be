#pragma once
// The root component of one fighter, the same for the player and every opponent. A fighter never
// walks: it aims, then dashes like a slingshot; between dashes it is a rigid body under gravity that
// lands, rides platforms, hangs from ledges and is thrown about by hits.
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "game/fighter/facing_memo.hpp"
#include "game/fighter/i_damage.hpp"
#include "game/fighter/physics_layers.hpp"
#include "game/progress/stat_manager.hpp"

namespace engine {
class Rigidbody;
class CapsuleCollider;
class Collider;
}  // namespace engine

namespace gameplay {

class Character;
class Cooldown;
class HurtBox;
class PlayerAttackArea;
class PlayerCharacter;
class PlayerEffect;
class PlayerEquipment;
class PlayerSkillBase;
class PlayerState;

class Player : public engine::Component, public IDamage {
public:
    engine::Ref<PlayerCharacter> playerCharacter;
    int _maxLifes = 3;  // lives come from PlayerState; kept for the template
    float _stmUseDash = 1;
    float m_IdleAttackCooldown = 0.5f;
    float _idleAttackCdTimes = 0;
    float m_MaxDashCount = 3;
    float m_DashDuration = 0.2f;
    float m_DashCooldown = 0.1f;
    float m_MinKnockedTime = 0.2f;
    float m_MaxKnockedTime = 3;
    float m_KnockedTimeMultiplier = 0.015f;
    float m_BouncinessOnKnocked = 0.6f;
    float m_HitStopTime = 0.16f;
    static constexpr float kStrongHitDamage = 20;  // from here on a hit flashes longer and trails
    float m_ShieldBreakStunTime = 2;

    engine::Event<> event_OnOut;
    engine::Event<> event_AimingStart;
    engine::Event<> event_AimingEnd;
    engine::Event<> event_DashStart;
    engine::Event<> event_DashEnd;
    engine::Event<> event_KnockStart;
    engine::Event<> event_KnockEnd;
    engine::Event<> event_Respawn;
    engine::Event<engine::Vector3> event_EnterGround;
    engine::Event<> event_LedgeGrab;
    engine::Event<> event_SkillStart;
    engine::Event<> event_SkillEnd;

    float _groundTestRayLen = 0.3f;
    // Template of the invulnerability effect; empty builds the plain component.
    std::string pf_godMode;
    engine::Ref<HurtBox> _hurtbox;

    engine::Vector4 color{0, 0, 0, 0};
    float DashRemaining = 0;
    bool IsOut = false;
    bool IsBlowOut = false;
    bool isPlay = false;

    // The layers a fighter moves between and probes for; the numbers live in PhysicsLayers.
    static constexpr int layer_player = PhysicsLayers::kPlayer;
    static constexpr int layer_dashing = PhysicsLayers::kDashing;
    static constexpr int layer_ground = PhysicsLayers::kGround;
    static constexpr int layer_carrier = PhysicsLayers::kCarrier;
    static constexpr int kGroundMask = 1 << layer_ground;
    static constexpr int kCarrierMask = 1 << layer_carrier;

    engine::Event<engine::Vector3> event_AttackHitTarget;

    // Siblings, fetched on first use (asked several times a step: the kept answer is read inline).
    PlayerState& state() { return _state ? *_state : FindState(); }
    PlayerSkillBase* playerSkill() {
        if (_skillLookedUp)
            if (PlayerSkillBase* skill = _playerSkill.get()) return skill;
        return FindSkill();
    }
    PlayerEquipment* playerEquipment();
    PlayerEffect* playerEffect();

    int playerID();
    void setPlayerID(int id);
    engine::Rigidbody* rb();
    HurtBox* hurtbox() { return _hurtbox.get(); }
    engine::CapsuleCollider* capsule() { return _collider; }
    PlayerAttackArea* attackArea() { return _playerAttack; }
    // World centre of the capsule's bounds.
    engine::Vector3 center();

    bool IsAiming() const { return _isAiming; }
    bool IsDashing() const { return _curDashingTime > 0; }
    bool IsLedgeGrabbing() const { return _isLedgeGrab; }
    bool IsGround() const { return _isGround; }
    bool IsHitStop() const { return _isHitStop; }
    // The last hit taken was a critical or a heavy one (it flashes longer and leaves a trail).
    bool lastHitStrong() const { return _lastHitStrong; }
    bool IsKnocked() const { return _curKnockedTime > 0; }
    float knockedTime() const { return _curKnockedTime; }
    float dashingTime() const { return _curDashingTime; }
    engine::Vector3 aimDirection() const { return _aimDir; }
    engine::Vector3 blowOutVelocity() const { return _blowOutDir; }
    float dashRecoveryMultiplier() const { return _dashRecoveryMult; }
    Cooldown* dashCooldown() { return _dashCooldown; }
    Cooldown* idleAttackCooldown() { return _idleAttackCooldown; }
    engine::Vector3 facing() const;
    // The avatar's settings (name and icons) of the visual child.
    std::shared_ptr<const Character> character() const;

    // Almost every action starts by asking this.
    bool IsAttackable();

    // Set-up and battle control.
    void Init(const std::string& name, int maxLifes = 3);
    void SetStats(const StatManager::Stats& stats);
    void SetColor(engine::Vector4 color, bool setCharacterColor = true);
    void SetFaceDirection(engine::Vector3 dir);
    void Play();
    void Stop();
    void MovePosition(engine::Vector3 position);
    void OnOut();
    void OnRespawn();
    void Renew();
    void HealAll();
    void Revive(bool withGod);
    void GodMode(float godTimes = 10);

    // Actions.
    bool StartAiming();
    bool OnAiming(engine::Vector3 dir);
    void StopAiming();
    void StartDash();
    void LedgeGrab(engine::Vector3 ledgePosition);
    void StopLedgeGrab();
    void IdleAttack();
    void DashRecovery(float amount);
    void DashUsed(float amount);
    void CheckGround(bool forceCheck = false);
    void CheckFront();
    engine::Collider* GetFrontObject();
    void CheckRemoveParent();
    void SkillStart();
    void SkillEnd();

    // Hits.
    float GotDamage(engine::Vector3 attackDir, float atkDmgPoint, float atkImpact, bool isCritical,
                    int attackerID) override;
    engine::Transform& transform() const override { return Component::transform(); }
    void OnAttackHitTarget(float dmgDealt, engine::Vector3 tgPosition);
    void Attack();
    void KnockedEnd();
    bool CheckBlowOutHit(engine::Vector3 blowDir);
    void ComboEnd();
    void HitStop(float time, float shake);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void OnDashEnd();
    void OnEnterGround(engine::Collider& ground);
    void SetBounciness(float value);
    engine::Routine DoHitStop(float time, float shake);
    void FindParts();
    PlayerState& FindState();
    PlayerSkillBase* FindSkill();

    PlayerState* _state = nullptr;
    engine::Ref<PlayerSkillBase> _playerSkill;
    bool _skillLookedUp = false;
    PlayerEquipment* _equipment = nullptr;
    PlayerEffect* _playerEffect = nullptr;
    engine::Rigidbody* _rb = nullptr;
    engine::CapsuleCollider* _collider = nullptr;
    PlayerAttackArea* _playerAttack = nullptr;
    bool _isGround = false;
    bool _isAiming = false;
    bool _isLedgeGrab = false;
    bool _isHitStop = false;
    bool _lastHitStrong = false;
    bool _isShieldBreak = false;  // never set; only the knocked timer reads it
    float _curDashingTime = 0;
    FacingMemo _facing;
    float _curKnockedTime = 0;
    float _dashRecoveryMult = 1;
    float _aimingTime = 0;
    engine::Vector3 _aimDir{0};
    Cooldown* _idleAttackCooldown = nullptr;
    Cooldown* _dashCooldown = nullptr;
    engine::Vector3 _blowOutDir{0};
    engine::RoutineHandle _doHitStop;
    bool _warnedNoSkill = false;
};

}  // namespace gameplay
