/*
 * Keeps the registry of enabled virtual cameras and computes the state of each. OnEnable registers
 * a camera and requests a snap; UpdateState then finds the desired position, damps towards it and
 * adds noise. The damped position stays in _rawPos, and noise goes only into _statePos and
 * _stateRot, so the wobble never feeds back into the following.
 */
#include "engine/camera/virtual_camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera_target_group.hpp"
#include "engine/core/game_object.hpp"

namespace engine {
namespace {
// Never freed, so a camera destroyed during program exit can still reach it.
std::vector<VirtualCamera*>& Registry() {
    static auto* r = new std::vector<VirtualCamera*>;
    return *r;
}
long g_activations = 0;
}  // namespace

VirtualCamera::~VirtualCamera() { std::erase(Registry(), this); }

void VirtualCamera::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
    // The count only grows, so the camera enabled last wins a priority tie in CameraBrain::Best.
    _activation = ++g_activations;
    _snap = true;
}

void VirtualCamera::OnDisable() { std::erase(Registry(), this); }

const std::vector<VirtualCamera*>& VirtualCamera::all() { return Registry(); }

Vector3 VirtualCamera::DesiredPosition(float aspect) const {
    const Transform& self = transform();
    Transform* target = follow.get();
    if (!target) return self.position();
    if (auto* group = target->GetComponent<CameraTargetGroup>()) {
        CameraTargetGroup::Frame f = group->ComputeFrame();
        // Before a snap _rawPos may be stale, so the transform's own position serves instead.
        if (f.empty) return _snap ? self.position() : _rawPos;
        const float tv = std::tan(Clamp(fieldOfView, 1.0f, 170.0f) * 0.5f * kDeg2Rad);
        const float th = tv * std::max(aspect, 0.01f);
        const float fill = std::max(framingSize, 0.05f);
        const Quaternion rot = self.rotation();
        const Vector3 right = rot * vec3::right, up = rot * vec3::up, fwd = rot * vec3::forward;
        Vector3 center = f.center + groupOffset;
        const Vector2 reach = group->ExtentsAround(center, right, up);
        // The tighter axis decides. At a 90 degree field of view tv is 1, so an upward reach of 4
        // with fill 0.8 needs a distance of 5.
        float d = std::max(reach.x / (fill * th), reach.y / (fill * tv));
        d = Clamp(d, minDistance, std::max(minDistance, maxDistance));
        // Held at the far limit the box may not fit: slide the view until the first member that
        // must stay in sight does, still inside the same share of the view.
        const Vector2 half(fill * th * d, fill * tv * d);
        for (const CameraTargetGroup::Target& t : group->targets) {
            const Transform* tr = t.target.get();
            if (!tr || !t.keepInView) continue;
            const float r = std::max(t.radius, 0.0f);
            const Vector3 off = tr->position() - center;
            const float dx = glm::dot(off, right), dy = glm::dot(off, up);
            // With half.x 4, a member 5 to the right with radius 1 is over by 2; sliding the
            // centre 2 right puts its edge exactly at 4.
            const float overX = std::fabs(dx) + r - half.x, overY = std::fabs(dy) + r - half.y;
            if (overX > 0) center += right * (Sign(dx) * overX);
            if (overY > 0) center += up * (Sign(dy) * overY);
            break;
        }
        return center - fwd * d;
    }
    return target->position() + followOffset;
}

void VirtualCamera::UpdateState(float dt, float aspect) {
    Vector3 desired = DesiredPosition(aspect);
    if (_snap || damping <= 0) {
        _rawPos = desired;
        _snap = false;
    } else if (dt > 0) {
        // Exponential, so the result does not depend on frame rate: after `damping` seconds about
        // 95% of the gap to a still target is closed.
        _rawPos += (desired - _rawPos) * (1.0f - std::exp(-3.0f * dt / damping));
    }
    // Without a target the transform is itself the input being smoothed, so it is left alone.
    if (follow) transform().SetPosition(_rawPos);

    Quaternion rot = transform().rotation();
    _statePos = _rawPos;
    _stateRot = rot;
    _noiseTime += std::max(dt, 0.0f) * frequencyGain * noise.frequency;
    if (amplitudeGain != 0) {
        Vector3 p = noise.positionAmplitude * NoiseSignal(_noiseTime, 0) * amplitudeGain;
        Vector3 r = noise.rotationAmplitude * NoiseSignal(_noiseTime, 1) * amplitudeGain;
        // The offset is in the camera's own axes, hence the turn by rot.
        _statePos += rot * p;
        _stateRot = rot * Euler(r);
    }
}

}  // namespace engine
