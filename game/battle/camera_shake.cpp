#include "game/battle/camera_shake.hpp"

#include "engine/core/game_object.hpp"

namespace gameplay {

void CameraShake::Awake() {
    if (!_vcam) _vcam = GetComponent<engine::VirtualCamera>();
}

void CameraShake::Shake(float time, float amplitude) {
    if (!_vcam) return;
    if (_shaking.IsRunning()) StopRoutine(_shaking);
    _vcam->amplitudeGain = amplitude;
    _shaking = StartRoutine(DoShake(time));
}

engine::Routine CameraShake::DoShake(float time) {
    co_await engine::Wait(time);
    if (_vcam) _vcam->amplitudeGain = 0;
}

// Switching the camera off stops the routine; the camera must not stay shaking when it comes back.
void CameraShake::OnDisable() {
    if (_vcam) _vcam->amplitudeGain = 0;
}

}  // namespace gameplay
