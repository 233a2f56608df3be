#pragma once
// Between the world, the screen and UI rectangles: bars and markers that follow fighters project
// the fighter's world position through the camera's view-projection, then convert the screen
// point into a local point of the rectangle they live in.
#include "engine/core/math.hpp"

namespace engine {

class RectTransform;

class RectTransformUtility {
public:
    // Screen pixels (origin bottom left) of a world point seen through a view-projection matrix.
    // `inFront` is false for points behind the camera (their screen position is meaningless).
    static Vector2 WorldToScreenPoint(const Matrix4& viewProjection, const Vector3& world, bool* inFront = nullptr);
    static Vector2 WorldToScreenPoint(const Matrix4& viewProjection, const Vector3& world, Vector2 screenSize, bool* inFront = nullptr);
    // The world point on the plane at normalised depth `ndcZ` (-1 near .. 1 far) under a screen point.
    static Vector3 ScreenToWorldPoint(const Matrix4& viewProjection, Vector2 screen, float ndcZ);
    // The world point at `distance` along the view direction: intersects the ray through the screen
    // point with the plane of points `depth` in front of the camera at `cameraPosition` looking along
    // `cameraForward`. For the side-view arena: the screen edges at the fighters' depth.
    static Vector3 ScreenToWorldPointAtDepth(const Matrix4& viewProjection, Vector2 screen, const Vector3& cameraPosition,
                                             const Vector3& cameraForward, float depth);

    // For rectangles under a screen-space canvas (world space there is screen pixels).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen);
    // The screen pixel of a point in the rectangle's own space.
    static Vector2 LocalPointToScreenPoint(const RectTransform& rect, Vector2 local);
    // The centre of the rectangle on screen (what a script taps to press a button).
    static Vector2 ScreenCenter(const RectTransform& rect);
};

}  // namespace engine
