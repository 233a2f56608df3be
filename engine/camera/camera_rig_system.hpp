#pragma once
// CameraRigSystem: after every LateUpdate, moves the live virtual cameras on and lets the main
// brain place its camera. With live virtual cameras and no brain anywhere, the main camera gets one.
#include "engine/app/system.hpp"

namespace engine {

class CameraRigSystem final : public System {
public:
    int order() const override { return 500; }
    void OnLateFrame() override;
    void Step(float dt);
};

}  // namespace engine
