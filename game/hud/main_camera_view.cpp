/*
 * Multiplies projection by view in that order, so points go through the view first.
 */
#include "game/hud/main_camera_view.hpp"

#include "engine/render/camera.hpp"

namespace gameplay {

engine::Matrix4 MainCameraViewProjection() {
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->projectionMatrix() * cam->worldToCameraMatrix() : engine::Matrix4(1);
}

}  // namespace gameplay
