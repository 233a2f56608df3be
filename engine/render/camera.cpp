/*
 * Keeps the registry of enabled cameras and converts points between world, viewport and screen
 * space. World points are first moved into the camera's own axes, then divided by the extent seen
 * at their depth and mapped to 0..1; the way back runs the same steps in reverse. Screen
 * conversions add the camera's pixel rectangle, and rays are built on the viewport conversion. The
 * registry follows OnEnable and OnDisable, and the destructor removes whatever is left.
 */
#include "engine/render/camera.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {
std::vector<Camera*>& Registry() {
    // Allocated once and not deleted, so a camera destroyed during program exit can still erase
    // itself from it.
    static auto* r = new std::vector<Camera*>;
    return *r;
}

// The clamp keeps the tangent positive and finite; half of 180 degrees would have none.
float TanHalfFov(const Camera& c) { return std::tan(Clamp(c.fieldOfView, 0.01f, 179.0f) * 0.5f * kDeg2Rad); }

// The camera's axes in the world; its scale plays no part in what it sees.
Vector3 ToLocal(const Camera& c, const Vector3& world) {
    const Transform& t = c.transform();
    return glm::inverse(t.rotation()) * (world - t.position());
}
}  // namespace

Camera::~Camera() { std::erase(Registry(), this); }
void Camera::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}
void Camera::OnDisable() { std::erase(Registry(), this); }

const std::vector<Camera*>& Camera::allCameras() { return Registry(); }

Camera* Camera::main() {
    Camera* fallback = nullptr;
    for (Camera* c : Registry()) {
        if (c->CompareTag("MainCamera")) return c;
        // Only remembered, not returned: a tagged camera later in the list still wins.
        if (!fallback && c->renderType == CameraRenderType::Base) fallback = c;
    }
    return fallback;
}

void Camera::AddToStack(Camera& overlay) {
    for (auto& s : stack)
        if (s.get() == &overlay) return;
    // Being an overlay also takes it out of the fallback choice in main().
    overlay.renderType = CameraRenderType::Overlay;
    stack.emplace_back(&overlay);
}

// At least one pixel, so aspect() and ScreenToViewportPoint never divide by zero.
int Camera::pixelWidth() const { return std::max(1, static_cast<int>(std::lround(rect.z * static_cast<float>(Screen::width())))); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(std::lround(rect.w * static_cast<float>(Screen::height())))); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    Matrix4 flip = glm::scale(Matrix4(1), Vector3(1, 1, -1));
    // Applied right to left: shift to the camera, undo its turn, then negate z because GL looks
    // down -z.
    return flip * glm::mat4_cast(glm::inverse(t.rotation())) * glm::translate(Matrix4(1), -t.position());
}

Matrix4 Camera::projectionMatrix() const {
    float a = aspect();
    if (orthographic) {
        float h = orthographicSize, w = h * a;
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(Clamp(fieldOfView, 0.01f, 179.0f) * kDeg2Rad, a, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 l = ToLocal(*this, world);
    float a = aspect();
    float nx, ny;
    if (orthographic) {
        nx = l.x / (orthographicSize * a);
        ny = l.y / orthographicSize;
    } else {
        // Only the divisor is kept off zero; the returned z stays exact. A point behind the camera
        // has a negative z and comes out mirrored, so callers need to look at z.
        float z = std::fabs(l.z) < 1e-6f ? (l.z < 0 ? -1e-6f : 1e-6f) : l.z;
        float t = TanHalfFov(*this);
        nx = l.x / (z * t * a);
        ny = l.y / (z * t);
    }
    return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, l.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    float a = aspect();
    float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
    Vector3 l;
    if (orthographic) {
        l = {nx * orthographicSize * a, ny * orthographicSize, v.z};
    } else {
        float t = TanHalfFov(*this);
        // The extent grows with depth: with a 90 degree field, v.y = 1 at depth 10 lies 10 units
        // up.
        l = {nx * t * a * v.z, ny * t * v.z, v.z};
    }
    const Transform& tr = transform();
    return tr.position() + tr.rotation() * l;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    float x0 = rect.x * static_cast<float>(Screen::width()), y0 = rect.y * static_cast<float>(Screen::height());
    return {x0 + v.x * static_cast<float>(pixelWidth()), y0 + v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    float x0 = rect.x * static_cast<float>(Screen::width()), y0 = rect.y * static_cast<float>(Screen::height());
    return {(s.x - x0) / static_cast<float>(pixelWidth()), (s.y - y0) / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // Perspective rays fan out from the camera's position; orthographic ones run parallel.
    Vector3 dir = orthographic ? transform().forward() : Normalized(origin - transform().position());
    return {origin, dir};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace engine
