/*
 * Keeps one registered manager per program and drives the battle camera from outside events. Init
 * must run before fighters join the target group, because it empties the group and puts the stage
 * first. After that the intro walks through the group's entries, and the hub and damage events
 * lead to one shake call until the manager is destroyed.
 */
#include "game/battle/game_camera_manager.hpp"

#include "engine/camera/camera_brain.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/battle/camera_shake.hpp"
#include "game/battle/camera_target_group_control.hpp"
#include "game/fighter/i_damage.hpp"
#include "game/fighter/player_event.hpp"
#include "game/stage/game_stage.hpp"

namespace gameplay {

using player::PlayerEvent;

namespace {
engine::Ref<GameCameraManager>& Live() {
    static engine::Ref<GameCameraManager> live;
    return live;
}
}  // namespace

GameCameraManager* GameCameraManager::Instance() { return Live().get(); }

void GameCameraManager::Awake() {
    // A second manager that wakes while the first lives is not registered, and does not take over
    // later, since this is asked only here.
    if (!Live()) Live() = this;
    if (_VCamIntro) _VCamIntro->gameObject().SetActive(false);
}

void GameCameraManager::OnDestroy() {
    Listen(false);
    // Only the registered manager clears the entry; a spare one that goes must leave it alone.
    if (Live().get() == this) Live().reset();
}

void GameCameraManager::Init() {
    if (targetGroup) {
        // Entry 0 must be the stage, whatever happens to be there, so the weights skip it.
        engine::Transform* stage = GameStage::Instance ? &GameStage::Instance->transform() : nullptr;
        if (!stage) {
            engine::Log::Warning("[gameplay] camera: no stage to frame; the camera holds the arena's centre");
            stage = &transform();
        }
        targetGroup->m_Targets().clear();
        targetGroup->AddMember(stage, 0.5f, 1);
    }
    Listen(true);
}

void GameCameraManager::Listen(bool on) {
    // Makes repeated calls harmless: a second Init adds no second set of handlers, and OnDestroy
    // without Init removes nothing.
    if (on == _listening) return;
    _listening = on;
    if (on) {
        PlayerEvent::AttackCrash.Add(this, &GameCameraManager::OnAttackCrash);
        IDamage::onGotDamage.Add(this, &GameCameraManager::OnGotDamage);
        PlayerEvent::OnOut.Add(this, &GameCameraManager::OnOut);
    } else {
        PlayerEvent::AttackCrash.Remove(this, &GameCameraManager::OnAttackCrash);
        IDamage::onGotDamage.Remove(this, &GameCameraManager::OnGotDamage);
        PlayerEvent::OnOut.Remove(this, &GameCameraManager::OnOut);
    }
}

void GameCameraManager::OnAttackCrash() { CameraShake(kClashShake.time, kClashShake.amplitude); }

void GameCameraManager::OnGotDamage(engine::Vector3, float, bool critical) {
    const ShakeLevel& s = critical ? kCriticalHitShake : kHitShake;
    CameraShake(s.time, s.amplitude);
}

void GameCameraManager::OnOut() { CameraShake(kOutShake.time, kOutShake.amplitude); }

void GameCameraManager::StartIntro() {
    if (_intro.IsRunning()) StopRoutine(_intro);
    _intro = StartRoutine(Intro());
}

engine::Routine GameCameraManager::Intro() {
    if (!_VCamIntro || !targetGroup) co_return;
    _VCamIntro->gameObject().SetActive(true);
    // Entry 0 is the stage, so four entries mean three fighters, shown as entries 1 to 3.
    const int n = static_cast<int>(targetGroup->m_Targets().size()) - 1;
    for (int p = 1; p <= n; ++p) {
        // Fetched again after every wait, since the entries can change meanwhile and a kept
        // reference could go stale; the size is checked again for the same reason.
        auto& targets = targetGroup->m_Targets();
        if (p < static_cast<int>(targets.size()) && _VCamIntro) _VCamIntro->SetFollow(targets[p].target.get());
        co_await engine::Wait(p == 1 ? kIntroPlayerSeconds : kIntroOpponentSeconds);
    }
    if (_VCamIntro) _VCamIntro->gameObject().SetActive(false);
}

engine::VirtualCamera* GameCameraManager::GetActiveVCam() const {
    if (engine::CameraBrain* brain = engine::CameraBrain::main())
        if (engine::VirtualCamera* v = brain->activeVirtualCamera()) return v;
    return engine::CameraBrain::Best();
}

void GameCameraManager::CameraShake(float time, float amplitude) {
    // Looked up on the first shake if none was assigned, then kept while it lives, so later shakes
    // do not search for the active camera again.
    if (!_shake)
        if (engine::VirtualCamera* v = GetActiveVCam()) _shake = v->GetComponent<gameplay::CameraShake>();
    if (_shake) _shake->Shake(time, amplitude);
}

}  // namespace gameplay
