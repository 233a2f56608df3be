/*
 * Projects world points to screen pixels and back through a view-projection matrix, and converts
 * between screen pixels and a rectangle's own space. The camera functions pass through normalised
 * device coordinates, where -1 to 1 spans the screen. The rectangle functions use only the
 * Transform's matrix, so their pixels must be the rectangle's world units.
 */
#include "engine/ui/rect_transform_utility.hpp"

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {
namespace {
Vector2 ScreenSize() {
    int w = Screen::width(), h = Screen::height();
    // A size without area would make the divisions in ScreenToWorldPoint fail, so a fixed portrait
    // size stands in.
    if (w <= 0 || h <= 0) return {1080, 1920};
    return {static_cast<float>(w), static_cast<float>(h)};
}
}  // namespace

Vector2 RectTransformUtility::WorldToScreenPoint(const Matrix4& vp, const Vector3& world, bool* inFront) {
    return WorldToScreenPoint(vp, world, ScreenSize(), inFront);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Matrix4& vp, const Vector3& world, Vector2 screen, bool* inFront) {
    Vector4 clip = vp * Vector4(world, 1);
    if (inFront) *inFront = clip.w > 1e-6f;
    // Only a w close to zero is replaced, to keep the division finite; a negative w stays, so
    // callers need inFront to reject such points.
    float w = std::fabs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    Vector2 ndc(clip.x / w, clip.y / w);
    return {(ndc.x * 0.5f + 0.5f) * screen.x, (ndc.y * 0.5f + 0.5f) * screen.y};
}

Vector3 RectTransformUtility::ScreenToWorldPoint(const Matrix4& vp, Vector2 screen, float ndcZ) {
    Vector2 size = ScreenSize();
    // Undoes the mapping of WorldToScreenPoint: x = 810 on a 1080 wide screen gives 810 / 1080 * 2
    // - 1 = 0.5.
    Vector4 ndc(screen.x / size.x * 2 - 1, screen.y / size.y * 2 - 1, ndcZ, 1);
    Vector4 w = glm::inverse(vp) * ndc;
    return std::fabs(w.w) > 1e-12f ? Vector3(w) / w.w : Vector3(w);
}

Vector3 RectTransformUtility::ScreenToWorldPointAtDepth(const Matrix4& vp, Vector2 screen, const Vector3& camPos,
                                                        const Vector3& camForward, float depth) {
    Vector3 nearP = ScreenToWorldPoint(vp, screen, -1), farP = ScreenToWorldPoint(vp, screen, 1);
    Vector3 dir = farP - nearP;
    Vector3 fwd = Normalized(camForward);
    float denom = glm::dot(dir, fwd);
    // The ray runs parallel to the depth plane and never meets it.
    if (std::fabs(denom) < 1e-9f) return nearP;
    // Points at `depth` in front of the camera satisfy dot(p - camPos, fwd) = depth.
    float t = (depth - glm::dot(nearP - camPos, fwd)) / denom;
    return nearP + dir * t;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, Vector2& local) {
    Vector3 corners[4];
    rect.GetWorldCorners(corners);  // brings the chain up to date
    Matrix4 inv = glm::inverse(rect.transform().localToWorldMatrix());
    Vector4 p = inv * Vector4(screen, 0, 1);
    local = Vector2(p);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screen, local) && rect.rect().Contains(local);
}

Vector2 RectTransformUtility::LocalPointToScreenPoint(const RectTransform& rect, Vector2 local) {
    Vector3 corners[4];
    // Called for its refresh of the Transform chain; the corners themselves are not used.
    rect.GetWorldCorners(corners);
    return Vector2(rect.transform().localToWorldMatrix() * Vector4(local, 0, 1));
}

Vector2 RectTransformUtility::ScreenCenter(const RectTransform& rect) { return LocalPointToScreenPoint(rect, rect.rect().center()); }

}  // namespace engine
