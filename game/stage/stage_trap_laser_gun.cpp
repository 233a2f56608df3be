/*
 * Runs the gun on two tracks that share _ready and _target: a coroutine that times each shot, and
 * Update, which turns the barrel frame by frame. ShotCycle sets _ready to let Update aim at the
 * target it picks, then clears it to hold the barrel still through the shot and the recoil. The
 * bolt is one reused object, so a new cycle waits until it has gone.
 */
#include "game/stage/stage_trap_laser_gun.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "game/fighter/player.hpp"
#include "game/stage/stage_battle.hpp"
#include "game/stage/stage_trap_laser_gun_laser.hpp"

namespace gameplay {

namespace {
// Barrels turn in the x-y plane; "back" is never along them, so it serves as the up hint.
engine::Quaternion Facing(const engine::Vector3& forward) { return engine::LookRotation(forward, engine::vec3::back); }
}  // namespace

bool Stage_TrapLaserGun::charging() const { return _effCharging && _effCharging->activeSelf(); }

bool Stage_TrapLaserGun::IsOnGunSide(const engine::Vector3& targetPosition) const {
    // A sideways mount reads a y of a few millionths after its rotation; that is still sideways.
    constexpr float kLevel = 1e-4f;
    const engine::Vector3 up = transform().up();
    const float gunY = transform().position().y;
    // The 0.2 of slack keeps a fighter level with the gun in its aim: a gun at y 3 pointing up
    // accepts a target at 2.9, as the limit is 2.8.
    if (up.y > kLevel) return targetPosition.y > gunY - 0.2f;
    if (up.y < -kLevel) return targetPosition.y < gunY + 0.2f;
    return false;
}

void Stage_TrapLaserGun::Start() {
    _ready = false;
    if (_effCharging) _effCharging->SetActive(false);
    if (_laser) {
        _laser->transform().SetParent(nullptr, true);
        _laser->Hide();
    }
    if (transform().up().y < 0 && _base) _base->SetLocalRotation(engine::kIdentity);
    StartRoutine(Run());
}

void Stage_TrapLaserGun::OnDestroy() {
    // The bolt flies detached from the gun; it goes with it.
    if (_laser) engine::Destroy(&_laser->gameObject());
}

engine::Routine Stage_TrapLaserGun::Run() {
    co_await engine::Wait(1);
    co_await WaitForBattle();
    for (;;) co_await ShotCycle();
}

engine::Routine Stage_TrapLaserGun::ShotCycle() {
    _ready = true;
    _target = nullptr;
    if (_laser) _laser->Hide();
    if (_effCharging) _effCharging->SetActive(false);
    float delay = engine::Random::Range(minShootDelay, maxShootDelay);
    // Below zero is the charging time: a drawn delay of 2.5 gives 2.5 seconds of plain aiming,
    // then 3 with the effect on, so the bolt leaves after about 5.5.
    while (delay > -3) {
        // A target that drops out is replaced without restarting the count.
        if (!_target || !_target->gameObject().activeInHierarchy()) {
            IStageBattle* battle = IStageBattle::Current();
            _target = battle ? battle->GetRandomTarget(nullptr) : nullptr;
        }
        delay -= engine::Time::deltaTime();
        if (delay < 0 && _effCharging) _effCharging->SetActive(true);
        co_await engine::NextFrame();
    }

    _ready = false;
    if (_effCharging) _effCharging->SetActive(false);
    if (_laser && _gunHead) {
        const engine::Vector3 muzzle = _shotPosition ? _shotPosition->position() : _gunHead->position();
        _laser->Shoot(muzzle, _gunHead->forward(), baseDmg, impact);
        ++_shots;
    }

    if (_gunHead) {
        const engine::Vector3 rest = _gunHead->localPosition();
        _gunHead->SetPosition(_gunHead->position() - _gunHead->forward());
        float s = 0;
        while (s < 1) {
            co_await engine::NextFrame();
            s += 5 * engine::Time::deltaTime();
            // Each step starts from the current position, so the return eases; s reaches 1 after
            // about 0.2 seconds and the last step lands on rest.
            _gunHead->SetLocalPosition(engine::Lerp(_gunHead->localPosition(), rest, std::min(1.0f, s)));
        }
    }
    _ready = true;

    while (_laser && _laser->shown() && _laser->lifeTimes > 0) co_await engine::NextFrame();
}

void Stage_TrapLaserGun::Update() {
    if (!_ready || !_target || !_gunHead) return;
    const engine::Vector3 target = _target->transform().position();
    if (!IsOnGunSide(target)) return;
    const float fraction = std::min(1.0f, std::max(0.0f, engine::Time::deltaTime()));
    const engine::Vector3 toward = target + engine::Vector3(0, 1, 0) - _gunHead->position();
    const engine::Vector3 ahead = _gunHead->forward();
    // The offset is not normalised, so distance speeds the turn: with a fraction of 0.02, a target
    // 10 units off at right angles turns the barrel by about 11 degrees.
    const engine::Vector3 forward = engine::Normalized(ahead + (toward - ahead) * fraction);
    if (engine::SqrMagnitude(forward) > 0) _gunHead->SetRotation(Facing(forward));
}

}  // namespace gameplay
