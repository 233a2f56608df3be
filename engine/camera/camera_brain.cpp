/*
 * Picks the virtual camera that drives the real one and eases over when the choice changes.
 * ManualUpdate compares the best camera with the last one, starts or cancels a blend, then writes
 * position, rotation and field of view. It reads states the virtual cameras have already computed,
 * so they must be updated first.
 */
#include "engine/camera/camera_brain.hpp"

#include "engine/camera/virtual_camera.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"

namespace engine {

CameraBrain* CameraBrain::main() {
    if (Camera* c = Camera::main())
        if (auto* b = c->GetComponent<CameraBrain>()) return b;
    return GameObject::FindObjectOfType<CameraBrain>();
}

VirtualCamera* CameraBrain::Best() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : VirtualCamera::all()) {
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->activationOrder() > best->activationOrder()))
            best = v;
    }
    return best;
}

void CameraBrain::ManualUpdate(float dt) {
    Camera* cam = GetComponent<Camera>();
    Transform& t = transform();
    VirtualCamera* best = Best();
    if (best != _active.get()) {
        if (best && _hadActive && defaultBlend > 0) {
            _blending = true;
            _blendTime = 0;
            _blendDuration = defaultBlend;
            // Starting from the camera's present pose lets a change in mid-blend carry on without
            // a jump.
            _fromPos = t.position();
            _fromRot = t.rotation();
            _fromFov = cam ? cam->fieldOfView : best->fieldOfView;
        } else {
            _blending = false;
        }
        _active = best;
        // Not reset when no camera is live, so the next one still blends in.
        if (best) _hadActive = true;
    }
    if (!best) {
        _blending = false;
        return;
    }

    Vector3 pos = best->statePosition();
    Quaternion rot = best->stateRotation();
    float fov = best->fieldOfView;
    if (_blending) {
        _blendTime += std::max(dt, 0.0f);
        float u = Clamp01(_blendTime / _blendDuration);
        // Eases in and out: a quarter of the way through, u is 0.0625 * 2.5, about 0.16.
        u = u * u * (3 - 2 * u);
        pos = glm::mix(_fromPos, pos, u);
        rot = glm::slerp(_fromRot, rot, u);
        fov = LerpUnclamped(_fromFov, fov, u);
        if (_blendTime >= _blendDuration) _blending = false;
    }
    t.SetPositionAndRotation(pos, rot);
    if (cam) cam->fieldOfView = fov;
}

}  // namespace engine
