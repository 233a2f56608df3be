/*
 * Runs a fighter's standing, aiming, dashing, hanging, knocked, hit-stopped and blown-out
 * conditions, held as separate flags and timers. Update counts down the knocked time and refills
 * dash energy, while FixedUpdate drives the dash timer, the ground and front probes and the
 * blow-out flight. An aim goes through StartAiming, OnAiming and StartDash, and the dash ends in
 * OnDashEnd by time, by a hit or by a skill. A hit taken enters through GotDamage, which works out
 * the throw and then blows the fighter out or freezes it in HitStop. Awake must run first, since
 * it creates the cooldowns the actions start.
 */
#include "game/fighter/player.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/fighter/battle_link.hpp"
#include "game/fighter/cooldown.hpp"
#include "game/fighter/hurt_box.hpp"
#include "game/fighter/physics_layers.hpp"
#include "game/fighter/player_attack_area.hpp"
#include "game/fighter/player_character.hpp"
#include "game/fighter/player_effect.hpp"
#include "game/fighter/player_equipment.hpp"
#include "game/fighter/player_event.hpp"
#include "game/fighter/player_god_mode.hpp"
#include "game/fighter/player_skill_base.hpp"
#include "game/fighter/player_state.hpp"
#include "game/fighter/player_utils.hpp"
#include "game/fighter/vibration.hpp"

namespace gameplay {

using engine::Vector3;
using player::PlayerEvent;

// --- siblings and properties ---------------------------------------------------------------------

PlayerState& Player::FindState() {
    _state = GetComponent<PlayerState>();
    if (!_state) {
        // Every fighter carries one; a fighter put together by hand gets it on first use.
        _state = &gameObject().AddComponent<PlayerState>();
        _state->player = this;
    }
    return *_state;
}

PlayerSkillBase* Player::FindSkill() {
    PlayerSkillBase* found = GetComponent<PlayerSkillBase>();
    // Binds the handlers only when the component differs from the one held, so a repeated look-up
    // does not make SkillStart run twice for one skill.
    if (found && found != _playerSkill.get()) {
        _playerSkill = found;
        found->event_animationStart.Add(this, &Player::SkillStart);
        found->event_animationEnd.Add(this, &Player::SkillEnd);
    }
    // Set even when nothing was found: the flag says that a look-up took place, not that it
    // succeeded.
    _skillLookedUp = true;
    return _playerSkill.get();
}

PlayerEquipment* Player::playerEquipment() {
    if (!_equipment) _equipment = GetComponent<PlayerEquipment>();
    return _equipment;
}

PlayerEffect* Player::playerEffect() {
    if (!_playerEffect) _playerEffect = GetComponent<PlayerEffect>();
    return _playerEffect;
}

int Player::playerID() { return state().id; }
void Player::setPlayerID(int id) { state().id = id; }

engine::Rigidbody* Player::rb() {
    if (!_rb) _rb = GetComponent<engine::Rigidbody>();
    return _rb;
}

Vector3 Player::center() {
    if (_collider) return _collider->bounds().center;
    return transform().position();
}

Vector3 Player::facing() const { return transform().forward(); }

std::shared_ptr<const Character> Player::character() const {
    if (auto* c = playerCharacter.get()) return c->character;
    return nullptr;
}

// Tells whether this fighter may act, not whether it can be hit: aiming, dashing, the front check
// and the idle attack ask it first, while GotDamage does not.
bool Player::IsAttackable() {
    if (!isPlay || _isHitStop || IsOut || IsBlowOut || _curKnockedTime > 0) return false;
    PlayerSkillBase* skill = playerSkill();
    return !(skill && skill->isUsing);
}

// --- creation --------------------------------------------------------------------------------------

void Player::Awake() {
    // Both cooldowns are the same component type on the same object, so the pointers are kept from
    // here; a look-up by type could not tell them apart.
    _dashCooldown = &gameObject().AddComponent<Cooldown>();
    _dashCooldown->cooldownTime = m_DashCooldown;
    _dashCooldown->_name = "dash";
    _idleAttackCooldown = &gameObject().AddComponent<Cooldown>();
    _idleAttackCooldown->cooldownTime = m_IdleAttackCooldown;
    _idleAttackCooldown->_name = "idle attack";
    FindParts();
}

void Player::FindParts() {
    rb();
    if (!_collider) _collider = GetComponent<engine::CapsuleCollider>();
    if (!_playerAttack) {
        for (engine::Transform* child : transform().children())
            if (auto* area = child->gameObject().GetComponentInChildren<PlayerAttackArea>(true)) {
                _playerAttack = area;
                break;
            }
    }
    if (!_hurtbox) _hurtbox = GetComponentInChildren<HurtBox>(true);
}

void Player::Start() {
    // FindParts fills only what is still unset, so this second run picks up parts added after
    // Awake and keeps those already found.
    FindParts();
    playerSkill();  // binds SkillStart and SkillEnd before any skill can start
    if (_playerAttack) {
        _playerAttack->Init(this);
        _playerAttack->Inactive();
    }
    IsOut = false;
}

void Player::OnDestroy() {
    event_OnOut.Clear();
    event_AimingStart.Clear();
    event_AimingEnd.Clear();
    event_DashStart.Clear();
    event_DashEnd.Clear();
    event_KnockStart.Clear();
    event_KnockEnd.Clear();
    event_Respawn.Clear();
    event_EnterGround.Clear();
    event_LedgeGrab.Clear();
    // These two handlers sit on the skill component's events, so clearing the fighter's own events
    // would not take them off.
    if (auto* skill = _playerSkill.get()) {
        skill->event_animationStart.Remove(this, &Player::SkillStart);
        skill->event_animationEnd.Remove(this, &Player::SkillEnd);
    }
}

// --- set-up and battle control ---------------------------------------------------------------------

void Player::Init(const std::string& name, int /*maxLifes*/) {
    gameObject().SetName(name);
    state().ResetLife();
    state().ResetHP();
    DashRemaining = m_MaxDashCount;
}

void Player::SetStats(const StatManager::Stats& stats) { state().SetStats(stats); }

void Player::SetColor(engine::Vector4 c, bool setCharacterColor) {
    color = c;
    if (setCharacterColor)
        if (auto* character = playerCharacter.get()) character->SetColor(c);
}

void Player::SetFaceDirection(Vector3 dir) {
    Vector3 d = engine::Normalized(dir);
    // With no sideways part in the aim the fighter keeps its present side: facing along +x and
    // aiming straight up, d.x becomes 1 instead of 0.
    if (d.x == 0) d.x = facing().x;
    Vector3 flat(d.x, 0, d.z);
    // A direction without length has no rotation to look along, so the facing stays as it is.
    if (engine::SqrMagnitude(flat) < 1e-10f) return;
    transform().SetRotation(_facing.LookRotation(flat));
    if (auto* character = playerCharacter.get()) character->FacingDirection(flat);
}

void Player::Play() {
    isPlay = true;
    // The skill and the idle attack both start the fight on cooldown.
    if (auto* skill = playerSkill()) skill->StartCooldown();
    _idleAttackCooldown->StartCooldown();
}

void Player::Stop() { isPlay = false; }

void Player::MovePosition(Vector3 position) {
    // Leaves a carrying platform first, so that it does not go on taking the fighter along after
    // the move.
    CheckRemoveParent();
    if (auto* body = rb()) body->MovePosition(position);
}

// --- every frame -------------------------------------------------------------------------------------

void Player::Update() {
    // Knocked time and dash energy stand still during a pause, a hit stop and a blow-out flight.
    // The last keeps the 99 seconds set by CheckBlowOutHit from running down.
    if (engine::Time::timeScale() == 0 || _isHitStop || IsBlowOut) return;
    PlayerSkillBase* skill = playerSkill();
    if (!skill) {
        if (!_warnedNoSkill) engine::Log::Error("[gameplay] fighter {} has no skill component", gameObject().name());
        _warnedNoSkill = true;
        return;
    }
    float dt = engine::Time::deltaTime();
    // At a frame time of 0.02 the knocked time loses 0.02 in the air and 0.2 on the ground. After
    // a shield break the slow rate holds on the ground too.
    if (_curKnockedTime > 0) {
        // A fighter lying on the ground recovers ten times faster than one still flying.
        _curKnockedTime -= dt * (_isGround && !_isShieldBreak ? 10.0f : 1.0f);
        if (_curKnockedTime < 0.01f) KnockedEnd();
    }
    // With a regeneration of 0.1 a second, standing gives back 0.8 in a second, hanging 0.6 and
    // flying 0.1. Nothing comes back while a skill is in use.
    _dashRecoveryMult = _isGround ? 8.0f : _isLedgeGrab ? 6.0f : 1.0f;
    if (!skill->isUsing) DashRecovery(state().stats_stmRegenSpd * _dashRecoveryMult * dt);
}

void Player::DashRecovery(float amount) {
    // The exact comparison works because the cap below stores m_MaxDashCount itself once the sum
    // reaches it.
    if (DashRemaining == m_MaxDashCount) return;
    if (state().isGod) amount *= 15;
    DashRemaining = std::min(DashRemaining + amount, m_MaxDashCount);
}

void Player::DashUsed(float amount) {
    // Asks only for some energy, not for the whole amount, so the value can drop below zero: 0.3
    // left less 1 gives -0.7, which recovery has to make up first.
    if (DashRemaining > 0) DashRemaining -= amount;
}

// --- every physics step ------------------------------------------------------------------------------

void Player::FixedUpdate() {
    if (_isHitStop) return;
    engine::Rigidbody* body = rb();
    if (!body) return;
    float dt = engine::Time::fixedDeltaTime();
    if (IsBlowOut) {
        // Checked again in each step, because a hit stop that was already running when the
        // blow-out began switches the collider back on at its end.
        if (_collider && _collider->enabled()) _collider->SetEnabled(false);
        // The body is placed by hand along a straight line. _blowOutDir is five times the throw,
        // so a throw of 12 units a second moves it 60 a second.
        body->SetPosition(body->position() + _blowOutDir * dt);
        return;
    }
    // The return skips both probes for the length of the dash; OnDashEnd makes its own ground
    // check when less than 0.02 seconds are left.
    if (IsDashing()) {
        _curDashingTime -= dt;
        if (_curDashingTime < 0.02f) OnDashEnd();
        return;
    }
    // The ground comes first, because the idle attack that CheckFront may start needs an
    // up-to-date _isGround.
    CheckGround(false);
    CheckFront();
    if (!_isGround) {
        Vector3 v = body->velocity();
        // Limits falling to 10 units a second and leaves rising and sideways speed alone.
        if (v.y < -10) body->SetVelocity(Vector3(v.x, -10, v.z));
        CheckRemoveParent();
    }
}

// Normally a fighter already standing is left as it is. SkillEnd passes true to go through the
// landing again, which renews the platform parent and raises event_EnterGround even if the fighter
// never left the ground.
void Player::CheckGround(bool forceCheck) {
    if (!_collider) return;
    engine::Bounds b = _collider->bounds();
    Vector3 origin(b.center.x, b.center.y - b.extents.y + 0.25f, b.center.z);
    float radius = b.extents.x;
    // Carrying platforms come first, then static ground. One cast over both answers the common
    // cases (in the air: nothing; on a carrier: the carrier is nearest); only a static hit needs
    // the carrier-only cast, in case a carrier is also under the fighter.
    engine::RaycastHit hit;
    if (!engine::Physics::SphereCast(origin, radius, engine::vec3::down, hit, _groundTestRayLen,
                                     kGroundMask | kCarrierMask)) {
        _isGround = false;
        CheckRemoveParent();
        return;
    }
    // Already standing: what is underneath only matters on landing (or when asked).
    if (!forceCheck && _isGround) return;
    bool carrier = hit.collider->gameObject().layer() == layer_carrier;
    if (!carrier) {
        engine::RaycastHit carried;
        if (engine::Physics::SphereCast(origin, radius, engine::vec3::down, carried, _groundTestRayLen, kCarrierMask)) {
            hit = carried;
            carrier = true;
        }
    }
    if (carrier) {
        // Becoming a child of the platform is how the fighter rides on it. CheckRemoveParent
        // undoes this on static ground, in the air and at the start of a dash.
        if (transform().parent() != &hit.collider->transform()) transform().SetParent(&hit.collider->transform());
    } else {
        CheckRemoveParent();
    }
    OnEnterGround(*hit.collider);
}

void Player::OnEnterGround(engine::Collider& /*ground*/) {
    _isGround = true;
    if (gameObject().layer() != layer_player) gameObject().SetLayer(layer_player);
    event_EnterGround.Raise(transform().position());
}

void Player::CheckRemoveParent() {
    if (transform().parent()) transform().SetParent(nullptr, true);
}

engine::Collider* Player::GetFrontObject() {
    // The ray starts at the height of the capsule's centre, not at the feet, and reaches one unit
    // ahead.
    float h = _collider ? _collider->center().y : 0.0f;
    Vector3 origin = transform().position() + transform().up() * h;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(origin, facing(), hit, 1, engine::Physics::kDefaultRaycastLayers)) return hit.collider;
    return nullptr;
}

void Player::CheckFront() {
    if (!IsAttackable()) return;
    // Aiming, nothing in front changes anything (neither the idle attack nor a ledge grab happen
    // mid-aim), so the ray is not cast: half of a fight's steps are spent aiming.
    if (_isAiming && !IsDashing()) return;
    engine::Collider* front = GetFrontObject();
    if (!front) return;
    if (front->CompareTag("AttackArea")) return;
    if (front->CompareTag("Player")) {
        IdleAttack();
    } else if (front->CompareTag("Ledge")) {
        if (IsDashing()) OnDashEnd();
        // Passes the marker's own position rather than the point the ray struck, so the hanging
        // place does not depend on the height of approach.
        LedgeGrab(front->transform().position());
    }
}

// --- actions -----------------------------------------------------------------------------------------

void Player::IdleAttack() {
    if (!_isGround || _isAiming || !IsAttackable()) return;
    if (!_idleAttackCooldown->enabled() || _idleAttackCooldown->isCoolingDown) return;
    PlayerState& s = state();
    // An idle attack deals 15 percent of the attack points, so 20 points give 3 damage. It is not
    // critical and carries no charge time.
    s.SetAttackInfo(s.id, facing(), s.stats_attackPoints * 0.15f, s.stats_attackImpact, false, 0);
    if (_playerAttack) _playerAttack->Active();
    Attack();
}

void Player::LedgeGrab(Vector3 ledgePosition) {
    // The front probe can find the same ledge again in every step, so a fighter already hanging is
    // left alone and the event is raised once for each grab.
    if (_isLedgeGrab || _isAiming) return;
    _isLedgeGrab = true;
    engine::Rigidbody* body = rb();
    // Kinematic, the body is not pulled off the ledge by gravity. StopLedgeGrab must release it
    // again.
    if (body) body->SetIsKinematic(true);
    Vector3 hang = ledgePosition + Vector3(0, -1, 0);
    transform().SetPosition(hang);
    // Transform and body are both moved, so that neither carries on from the old place.
    if (body) body->SetPosition(hang);
    event_LedgeGrab.Raise();
}

void Player::StopLedgeGrab() {
    _isLedgeGrab = false;
    if (auto* body = rb()) body->SetIsKinematic(false);
}

bool Player::StartAiming() {
    if (!IsAttackable()) return false;
    PlayerSkillBase* skill = playerSkill();
    // Aiming needs the energy of a whole dash, but StartDash is what takes it: an aim given up
    // costs nothing.
    if (DashRemaining < _stmUseDash || _dashCooldown->isCoolingDown || (skill && skill->isUsing)) {
        _isAiming = false;
        return false;
    }
    _isAiming = true;
    _aimDir = engine::vec3::zero;
    state().exChargTimes = 0;
    event_AimingStart.Raise();
    return true;
}

bool Player::OnAiming(Vector3 dir) {
    if (!IsAttackable()) {
        StopAiming();
        return false;
    }
    if (!_isAiming) return false;
    float dt = engine::Time::deltaTime();
    // This time is also the speed factor below, applied anew in each frame. At 0.02 seconds a
    // frame the first two factors are 0.02 and 0.04, which bring a speed of 10 down to 0.008.
    if (_aimingTime < 1)
        _aimingTime += dt;
    else
        _aimingTime = 1;
    // Nearly stops the fighter on the first aiming frames; the damping fades over one second.
    if (auto* body = rb(); body && !body->isKinematic()) body->SetVelocity(body->velocity() * _aimingTime);
    // A hanging fighter keeps its facing while the aim moves freely.
    if (!_isLedgeGrab) SetFaceDirection(dir);
    _aimDir = dir;
    // Time spent aiming adds up as charge, which StartDash passes on in the attack info.
    state().exChargTimes += dt;
    return true;
}

void Player::StopAiming() {
    _isAiming = false;
    _aimingTime = 0;
    _aimDir = engine::vec3::zero;
    event_AimingEnd.Raise();
}

void Player::StartDash() {
    if (!IsAttackable() || !_isAiming) return;
    PlayerState& s = state();
    if (DashRemaining > 0) DashRemaining -= _stmUseDash;
    bool critical = s.CheckIsCritical();
    // The floor keeps a dash aimed near the press point worth something; the velocity below keeps
    // the raw aim, so a weak aim is also a slow dash.
    float a = engine::Clamp(engine::Magnitude(_aimDir), 0.1f, 1.0f);
    // With an aim of length 0.5, 20 attack points and an exMultiplier of 1 the damage is 10. A
    // critical multiplies that; the combo bonus is added afterwards, from the full attack points,
    // so neither the aim nor the critical changes it.
    float damage = a * s.stats_attackPoints * s.exMultiplier();
    if (critical) damage *= s.criticalMult;
    if (s._comboCount > 0) damage += s.stats_attackPoints * s.comboAtkMult();
    // Must come before StopAiming, which sets _aimDir to zero. The dash velocity below takes its
    // direction from the state for the same reason.
    s.SetAttackInfo(s.id, _aimDir, damage, s.stats_attackImpact, critical, s.exChargTimes);
    s.lastAttackerID = -1;

    StopAiming();
    if (_isLedgeGrab) StopLedgeGrab();

    // The time grows with the aim but is at least 0.1 seconds. With an m_DashDuration of 0.5 and a
    // weight_mult of 1, an aim of 0.6 lasts 0.3 seconds, and one of 0.1 is raised from 0.05 to
    // 0.1.
    _curDashingTime = std::max(0.1f, a * m_DashDuration * s.weight_mult);
    _dashCooldown->StartCooldown();

    if (auto* body = rb()) {
        body->SetIsKinematic(false);
        // Without gravity the dash keeps a straight line; OnDashEnd turns it back on.
        body->SetUseGravity(false);
        body->SetVelocity(s.dashSpeed * s.attackDirection());
    }
    if (_playerAttack) _playerAttack->Active();
    gameObject().SetLayer(layer_dashing);
    CheckRemoveParent();

    event_DashStart.Raise();
    PlayerEvent::From from(playerID());
    PlayerEvent::DashStart.Raise();
}

void Player::OnDashEnd() {
    // Ending a dash here would give a blown-out fighter its gravity back and disturb the flight.
    if (IsBlowOut) return;
    _curDashingTime = 0;
    if (auto* body = rb()) {
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        // A tenth of the speed is kept, so a dash at 15 drifts on at 1.5.
        body->SetVelocity(body->velocity() * 0.1f);
    }
    if (_playerAttack) _playerAttack->Inactive();
    if (gameObject().layer() != layer_player) gameObject().SetLayer(layer_player);
    // No ground check ran during the dash, so _isGround may still hold its value from before it.
    CheckGround(false);
    event_DashEnd.Raise();
}

void Player::SkillStart() {
    // Aim and dash are ended before the body is touched, because OnDashEnd turns gravity on and
    // leaves some speed, which the lines below must override.
    if (_isAiming) StopAiming();
    if (IsDashing()) OnDashEnd();
    if (auto* body = rb()) {
        body->SetUseGravity(false);
        body->SetVelocity(engine::vec3::zero);
    }
    PlayerEvent::From from(playerID());
    PlayerEvent::UseSkill.Raise();
    event_SkillStart.Raise();
}

void Player::SkillEnd() {
    PlayerSkillBase* skill = playerSkill();
    // Besides the skill's own end event, a hit and Renew also call this, and then the skill may
    // still be running and has to be ended here.
    if (skill && skill->isUsing) skill->EndSkill();
    if (auto* body = rb()) {
        body->SetUseGravity(true);
        body->SetVelocity(engine::vec3::zero);
    }
    CheckGround(true);
    _idleAttackCooldown->StartCooldown();
    event_SkillEnd.Raise();
}

// --- out, respawn, renewal ------------------------------------------------------------------------

void Player::OnOut() {
    // Keeps one fall from costing more than one life; Renew clears the flag.
    if (IsOut) return;
    IsOut = true;
    // Kinematic, the fighter stays at the parking place instead of falling from it, until Renew
    // releases the body.
    if (auto* body = rb()) body->SetIsKinematic(true);
    Vector3 park(100, 100, 100);
    transform().SetPosition(park);
    if (auto* body = rb()) body->SetPosition(park);
    utils::Vibration::HeavyImpact();
    PlayerState& s = state();
    s.total_damageTaken = 0;
    IBattle* battle = IBattle::Current();
    bool gameOver = battle && battle->isGameOver();
    // A life is lost unless the battle is already over or the fighter is in god mode. Without a
    // battle the life is lost as well.
    if (!gameOver && !s.isGod) s.setLifes(s.lifes() - 1);
    // Switched off before the events, so their listeners find a fighter without lives already
    // inactive.
    if (s.lifes() <= 0) gameObject().SetActive(false);
    event_OnOut.Raise();
    PlayerEvent::From from(playerID());
    PlayerEvent::OnOut.Raise();
    ComboEnd();
}

void Player::OnRespawn() {
    // Comes before the events, so listeners meet a fighter that is already reset.
    Renew();
    PlayerState& s = state();
    s.RespawnInvis();
    if (auto* character = playerCharacter.get()) character->StartBlinking(s.respawnInvis_times);
    PlayerEvent::From from(playerID());
    PlayerEvent::OnRespawn.Raise();
    event_Respawn.Raise();
}

void Player::Renew() {
    PlayerState& s = state();
    s.ResetHP();
    s.lastAttackerID = -1;
    // Adding the whole maximum fills the energy from any level of zero or more, and the cap drops
    // the surplus.
    DashRecovery(m_MaxDashCount);
    _curDashingTime = 0;
    _curKnockedTime = 0;
    _isAiming = false;
    IsOut = false;
    IsBlowOut = false;
    if (_isLedgeGrab) StopLedgeGrab();
    _isLedgeGrab = false;
    if (auto* body = rb()) {
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        body->SetVelocity(engine::vec3::zero);
        // Undoes the mass set by the last knock, which can be as low as 0.1.
        body->SetMass(1);
    }
    if (_collider) {
        _collider->SetEnabled(true);
        SetBounciness(0);
    }
    if (_playerAttack) {
        _playerAttack->gameObject().SetActive(true);
        _playerAttack->Inactive();
    }
    gameObject().SetLayer(layer_player);
    // A hit stop cut short from outside (the fighter switched off mid-way) would leave it frozen
    // for good; a renewed fighter starts unfrozen.
    if (_isHitStop && !_doHitStop.IsRunning()) {
        _isHitStop = false;
        if (auto* character = playerCharacter.get()) {
            character->SetAnimationSpeed(1);
            character->transform().SetLocalPosition(engine::vec3::zero);
        }
    }
    // Used here for its ground check and idle cooldown too, so event_SkillEnd is raised on each
    // renewal, even when no skill was running.
    SkillEnd();
    // Has to follow SkillEnd, whose forced ground check may just have made the fighter a child of
    // a platform.
    CheckRemoveParent();
}

void Player::HealAll() {
    state().ResetHP();
    state().ResetLife();
}

void Player::Revive(bool withGod) {
    HealAll();
    if (withGod) GodMode(10);
}

void Player::GodMode(float godTimes) {
    PlayerState& s = state();
    // A second call during god mode changes nothing; the running time is not extended.
    if (s.isGod) return;
    s.isGod = true;
    // Serves both ways below: a prefab copy may bring its own PlayerGodMode, and an object without
    // one gets it added.
    auto configure = [godTimes](engine::GameObject& root) {
        PlayerGodMode* god = root.GetComponentInChildren<PlayerGodMode>(true);
        if (!god) god = &root.AddComponent<PlayerGodMode>();
        god->godTimes = godTimes;
    };
    if (!pf_godMode.empty() && engine::Prefabs::Has(pf_godMode)) {
        if (engine::GameObject* copy = engine::Instantiate(pf_godMode, &transform())) configure(*copy);
    } else {
        engine::Build("GodMode", configure, &transform());
    }
    if (auto* skill = playerSkill()) skill->StartCooldown();
}

// --- hits ----------------------------------------------------------------------------------------------

void Player::SetBounciness(float value) {
    if (_collider) _collider->material().bounciness = value;
}

float Player::GotDamage(Vector3 attackDir, float atkDmgPoint, float atkImpact, bool isCritical, int attackerID) {
    PlayerState& s = state();
    if (s.invisible) {
        IDamage::onDamageAvoided.Raise(transform().position(), atkDmgPoint);
        return -1;
    }
    // These early returns come before the attack area is switched off, so a protected fighter's
    // own attack goes on.
    if (s.isGod || s.isRespawnInvis) return 0;
    if (_playerAttack) _playerAttack->Inactive();
    if (IsBlowOut) return 0;
    // A self skill swallows the hit; another skill in use is broken off by it, even if the damage
    // then comes to nothing.
    if (PlayerSkillBase* skill = playerSkill(); skill && skill->isUsing) {
        if (skill->IsUsingSelfSkill()) return 0;
        SkillEnd();
    }
    s.lastAttackerID = attackerID;
    float damage = s.damage_mult * atkDmgPoint;
    // With a damage_mult of 0.6 a hit of 10 leaves 6 and reports 4 as avoided. With 0.05 it leaves
    // 0.5, which is below 1 and counts as nothing, so the full 10 is reported.
    if (s.damage_mult < 1) IDamage::onDamageAvoided.Raise(transform().position(), atkDmgPoint - (damage < 1 ? 0 : damage));
    if (damage < 1) return 0;
    s.hp -= damage;
    s.total_damageTaken += damage;
    utils::Vibration::MediumImpact();
    IDamage::onGotDamage.Raise(transform().position(), damage, isCritical);
    _lastHitStrong = isCritical || damage >= kStrongHitDamage;
    if (auto* look = playerCharacter.get()) look->HitFlash(_lastHitStrong ? 0.3f : 0.14f);
    // Without a blow multiplier the damage stands but there is no throw, and an aim, a dash or a
    // ledge hold goes on.
    if (s.blow_mult <= 0) return damage;

    if (_isAiming) StopAiming();
    if (_isLedgeGrab) StopLedgeGrab();
    if (_playerAttack && _playerAttack->isActive()) _playerAttack->Inactive();
    // Must come before the throw is set, since OnDashEnd cuts the body's speed to a tenth.
    if (IsDashing()) OnDashEnd();

    engine::Rigidbody* body = rb();
    // The mass follows the damage gathered since the last time out: 50 gives 0.5, while 5 would
    // give 0.05 and is raised to 0.1.
    if (body) body->SetMass(std::max(s.total_damageTaken / 100, 0.1f));
    PlayerUtils::Knockback k = PlayerUtils::CalKnockback(attackDir, damage, s.total_damageTaken,
                                                         s.weight_mult * atkImpact, s.stats_weight, s.blow_mult);
    if (body) {
        // A kinematic body (hanging, hit-stopped) is released first so the throw is not lost.
        if (body->isKinematic()) body->SetIsKinematic(false);
        body->SetVelocity(k.velocity);
        body->SetUseGravity(true);
    }
    _blowOutDir = k.velocity * 5.0f;
    // Time, bounciness and velocity are set before CheckBlowOutHit, which reads the velocity and
    // may replace the other values.
    _curKnockedTime = PlayerUtils::CalKnockedTime(k.power, m_MinKnockedTime, m_KnockedTimeMultiplier, m_MaxKnockedTime);
    SetBounciness(m_BouncinessOnKnocked);

    if (CheckBlowOutHit(k.velocity)) {
        // The life is only taken in OnOut, so a count of 1 here means this blow ends the last one.
        if (s.lifes() == 1)
            if (IBattle* battle = IBattle::Current()) battle->FinalBlow();
    } else {
        // Comes after the throw is set, because the routine saves that velocity and gives it back
        // after the freeze. A hit of 30 shakes by 0.5.
        HitStop(m_HitStopTime, damage * 0.01f + 0.2f);
    }
    ComboEnd();
    PlayerEvent::From from(playerID());
    PlayerEvent::OnKnocked.Raise(_curKnockedTime);
    event_KnockStart.Raise();
    return damage;
}

bool Player::CheckBlowOutHit(Vector3 blowDir) {
    PlayerState& s = state();
    if (s.hp > 0) return false;
    engine::Rigidbody* body = rb();
    if (!body) return false;
    // The place the body would reach in one second at its present speed, gravity left out: from x
    // = 4 at 12 units a second, x = 16.
    Vector3 predicted = body->position() + body->velocity();
    IBattle* battle = IBattle::Current();
    if (!battle || !battle->CheckOutOfStage(predicted)) return false;
    engine::RaycastHit hit;
    // Only static ground within 50 units along the throw stops a blow-out; a carrying platform
    // does not.
    if (!engine::Physics::Raycast(center(), engine::Normalized(blowDir), hit, 50, kGroundMask)) {
        IsBlowOut = true;
        _curKnockedTime = 99;
        if (_collider) _collider->SetEnabled(false);
        body->SetUseGravity(false);
        // The flight is carried by the per-step move alone, so it is exactly five times the throw.
        body->SetVelocity(engine::vec3::zero);
        PlayerEvent::From from(playerID());
        PlayerEvent::OnBlowToDead.Raise();
        return true;
    }
    // With ground in the way the fighter bounces off it instead: twice the knocked time, full
    // bounciness and a low mass. Returning false lets GotDamage go on to the hit stop.
    _curKnockedTime *= 2;
    SetBounciness(1);
    body->SetMass(0.1f);
    return false;
}

void Player::OnAttackHitTarget(float dmgDealt, Vector3 tgPosition) {
    if (_playerAttack) _playerAttack->Inactive();
    if (IsBlowOut) return;
    PlayerState& s = state();
    s.totalDamageDealt += dmgDealt;
    s.maxDamageDealt = std::max(s.maxDamageDealt, dmgDealt);
    engine::Rigidbody* body = rb();
    // Read before OnDashEnd, which would leave only a tenth of it. The attacker then rebounds at a
    // fifth of its speed: 15 forward becomes 3 back.
    Vector3 v = body ? body->velocity() : Vector3(0);
    OnDashEnd();
    if (body) body->SetVelocity(v * -0.2f);
    // A hit that dealt nothing still throws the attacker back, but it starts no cooldown or hit
    // stop and adds nothing to the combo.
    if (dmgDealt < 1) {
        PlayerEvent::From from(playerID());
        PlayerEvent::AttackCrash.Raise();
        return;
    }
    Attack();
    HitStop(m_HitStopTime, 0.1f);
    s.setComboHitCount(s.comboHitCount() + 1);
    event_AttackHitTarget.Raise(tgPosition);
    PlayerEvent::From from(playerID());
    PlayerEvent::AttackHit.Raise(dmgDealt, s.attackInfo.isCritical);
}

void Player::Attack() {
    _idleAttackCooldown->StartCooldown();
    _dashCooldown->StartCooldown();
}

void Player::KnockedEnd() {
    if (IsBlowOut) return;
    _curKnockedTime = 0;
    // Coming out of a knock gives back one unit of dash energy, or 15 in god mode, up to the
    // maximum.
    DashRecovery(1);
    SetBounciness(0);
    _idleAttackCooldown->StartCooldown();
    event_KnockEnd.Raise();
}

void Player::ComboEnd() { state().setComboHitCount(0); }

void Player::HitStop(float time, float shake) {
    // Ends a stop still under way, so that two routines do not both move the character and
    // unfreeze the fighter at different times.
    StopRoutine(_doHitStop);
    _doHitStop = StartRoutine(DoHitStop(time, shake));
}

engine::Routine Player::DoHitStop(float time, float shake) {
    _isHitStop = true;
    if (_collider) _collider->SetEnabled(false);
    engine::Rigidbody* body = rb();
    // Saved before the body turns kinematic, so that a throw or rebound carries on after the
    // freeze.
    Vector3 velocity = body ? body->velocity() : Vector3(0);
    if (body) body->SetIsKinematic(true);
    if (auto* character = playerCharacter.get()) character->SetAnimationSpeed(0);
    co_await engine::EndOfFrame();

    float t = time;
    // A distant camera enlarges the shake so that it stays visible: at z = -30 the factor is 3,
    // and from -10 inwards it is 1.
    float k = std::max(1.0f, -0.1f * PlayerCharacter::MainCameraZ());
    while (t > 0) {
        if (auto* character = playerCharacter.get()) {
            // On the ground the shake is sideways only; in the air it also jumps up and down.
            float y = _isGround ? 0.0f : engine::Random::Range(-0.25f, 0.25f);
            character->transform().SetLocalPosition(Vector3(shake * k, y, 0));
        }
        t -= engine::Time::deltaTime();
        // The minus sign swaps the side in each frame while the remaining time shrinks the swing:
        // with 0.18 of 0.2 seconds left, 0.5 becomes about -0.47.
        shake *= -1.05f * t / time;
        co_await engine::NextFrame();
    }

    _isHitStop = false;
    if (_collider) _collider->SetEnabled(true);
    if (body) {
        // The body is released before it gets its velocity back, since a kinematic body is not
        // moved by one.
        body->SetIsKinematic(false);
        body->SetVelocity(velocity);
    }
    if (auto* character = playerCharacter.get()) {
        character->SetAnimationSpeed(1);
        character->transform().SetLocalPosition(engine::vec3::zero);
    }
}

}  // namespace gameplay
