#pragma once
// Shakes the virtual camera it sits on: the noise's amplitude gain goes up for a moment and back
// to 0. A new shake replaces the one in progress.
#include "engine/camera/virtual_camera.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace gameplay {

class CameraShake : public engine::Component {
public:
    engine::Ref<engine::VirtualCamera> _vcam;

    // `time` seconds of game time at `amplitude`.
    void Shake(float time, float amplitude);
    bool isShaking() const { return _shaking.IsRunning(); }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    engine::Routine DoShake(float time);
    engine::RoutineHandle _shaking;
};

}  // namespace gameplay
