#pragma once
// CameraBrain: sits on a real Camera and lets the best live virtual camera drive it. When the best
// one changes, the camera blends from where it was to the new one over `defaultBlend` seconds
// (eased in and out); the very first one is a cut.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {

class Camera;
class VirtualCamera;

class CameraBrain final : public Component {
public:
    float defaultBlend = 0.5f;

    // The brain on the main camera (or the first brain there is).
    static CameraBrain* main();
    VirtualCamera* activeVirtualCamera() const { return _active.get(); }
    bool isBlending() const { return _blending; }
    // The live virtual camera that should drive: highest priority, then the one switched on last.
    static VirtualCamera* Best();

    // Places the camera; the rig system calls it every frame after the virtual cameras moved.
    void ManualUpdate(float dt);

private:
    Ref<VirtualCamera> _active;
    bool _hadActive = false;
    bool _blending = false;
    float _blendTime = 0, _blendDuration = 0;
    Vector3 _fromPos{0};
    Quaternion _fromRot{1, 0, 0, 0};
    float _fromFov = 60;
};

}  // namespace engine
