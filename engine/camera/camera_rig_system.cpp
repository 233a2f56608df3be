/*
 * Runs the camera step for a frame: the virtual cameras compute their states first, then the brain
 * places the real camera from them.
 */
#include "engine/camera/camera_rig_system.hpp"

#include "engine/camera/camera_brain.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"

namespace engine {

void CameraRigSystem::OnLateFrame() { Step(Time::deltaTime()); }

void CameraRigSystem::Step(float dt) {
    // Leaves before a brain could be added where no virtual camera is live.
    if (VirtualCamera::all().empty()) return;
    CameraBrain* brain = CameraBrain::main();
    Camera* cam = brain ? brain->GetComponent<Camera>() : Camera::main();
    if (!brain && cam) brain = &cam->gameObject().AddComponent<CameraBrain>();
    float aspect = cam ? cam->aspect() : 9.0f / 16.0f;
    for (VirtualCamera* v : VirtualCamera::all()) v->UpdateState(dt, aspect);
    if (brain) brain->ManualUpdate(dt);
}

}  // namespace engine
