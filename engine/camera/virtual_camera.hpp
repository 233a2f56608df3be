#pragma once
// VirtualCamera: one way of placing the real camera. The live one with the highest priority
// drives the main camera (through its CameraBrain); equal priorities go to the one switched on
// last. A virtual camera is live while its object is active and the component enabled.
//
// Placement, in order: when `follow` carries a CameraTargetGroup, the group's frame is kept in
// view (its centre straight ahead, its members' reach across and up the view filling at most
// `framingSize` of the view's half-width and half-height, the distance held between
// `minDistance` and `maxDistance`; the first member marked keepInView stays inside even at the far limit);
// otherwise the camera sits at the followed transform plus `followOffset`; without a
// target it stays where its own transform is. The camera looks along its own transform's forward.
// Noise is laid on top of the placement while `amplitudeGain` is above 0.
#include <vector>

#include "engine/camera/camera_noise.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {

class Transform;

class VirtualCamera final : public Component {
public:
    ~VirtualCamera() override;
    // Live virtual cameras, in the order they were switched on.
    static const std::vector<VirtualCamera*>& all();

    int priority = 10;
    Ref<Transform> follow;
    Vector3 followOffset{0, 0, -10};
    // Group framing.
    float framingSize = 0.8f;
    float minDistance = 5;
    float maxDistance = 80;
    Vector3 groupOffset{0};  // added to the group's centre
    float damping = 0.3f;    // seconds to close most of the way to the placement; 0 = at once
    float fieldOfView = 60;
    // Noise.
    NoiseProfile noise;
    float amplitudeGain = 0;
    float frequencyGain = 1;

    void SetFollow(Transform* target) { follow = target; }

    // The placement without noise, and with it (what the brain puts the camera at).
    Vector3 rawPosition() const { return _rawPos; }
    Vector3 statePosition() const { return _statePos; }
    Quaternion stateRotation() const { return _stateRot; }
    long activationOrder() const { return _activation; }

    // The pose it aims at now, before damping: used for the first placement and by tests.
    Vector3 DesiredPosition(float aspect) const;
    // Moves on by dt; `aspect` is the driven camera's width over height.
    void UpdateState(float dt, float aspect);
    // Skips damping on the next update (a cut).
    void SnapNextUpdate() { _snap = true; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 _rawPos{0}, _statePos{0};
    Quaternion _stateRot{1, 0, 0, 0};
    float _noiseTime = 0;
    bool _snap = true;
    long _activation = 0;
};

}  // namespace engine
