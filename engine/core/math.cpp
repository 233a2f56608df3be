/*
 * Converts rotations to Euler angles and builds rotations from a viewing direction, with fallbacks
 * where the plain formulas break down.
 */
#include "engine/core/math.hpp"

namespace engine {

Vector3 EulerAngles(const Quaternion& q) {
    // Inverse of Euler(): rotation = Ry * Rx * Rz.
    Matrix4 m = glm::mat4_cast(glm::normalize(q));
    // m[col][row]
    float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin gives NaN.
    sx = Clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near 90 degrees of pitch, y and z turn about the same axis, so the whole turn goes into
        // y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float deg) { return Repeat(deg, 360.0f); };
    return {wrap(x * kRad2Deg), wrap(y * kRad2Deg), wrap(z * kRad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Normalized(forward);
    if (SqrMagnitude(f) < kEpsilon) return kIdentity;
    Vector3 r = glm::cross(up, f);
    // When up is parallel to f the cross product vanishes; the substitute axis is chosen so it
    // cannot be parallel too.
    if (SqrMagnitude(r) < kEpsilon) r = glm::cross(std::fabs(f.y) < 0.99f ? vec3::up : vec3::right, f);
    r = Normalized(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace engine
