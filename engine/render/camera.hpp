#pragma once
// Camera: what is seen and how. Cameras look along their transform's forward (+z), with x to the
// right and y up; a side-view arena is watched from negative z.
//
// Points: viewport units are 0..1 from the bottom left of the camera's rectangle; screen points
// are pixels with the same origin; the z of a viewport or screen point is the distance in front of
// the camera along its forward axis, in world units.
//
// Base cameras draw in ascending depth; each may carry a stack of overlay cameras drawn right
// after it over its picture (they keep its colours and clear only depth).
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/render/ray.hpp"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
enum class CameraRenderType { Base, Overlay };

class Camera final : public Component {
public:
    ~Camera() override;

    // The enabled camera tagged "MainCamera"; without one, the first enabled base camera.
    static Camera* main();
    // Enabled cameras, in the order they were switched on.
    static const std::vector<Camera*>& allCameras();

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the height seen, world units
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Vector4 backgroundColor{0.19f, 0.30f, 0.47f, 1};
    float depth = 0;
    int cullingMask = ~0;          // layers drawn
    Vector4 rect{0, 0, 1, 1};      // x, y, width, height in screen fractions
    CameraRenderType renderType = CameraRenderType::Base;
    std::vector<Ref<Camera>> stack;  // overlay cameras drawn over this one

    void AddToStack(Camera& overlay);

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // World to GL eye space (looking down -z) and the projection to clip space.
    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    // Rays from the near plane through the point.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
