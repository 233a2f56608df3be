/*
 * Supplies the vector, quaternion and scalar helpers, mostly inline over glm. Angles are in
 * degrees at the interface and become radians only for the trigonometric calls.
 */
#pragma once
// The engine's vocabulary for space: glm underneath, with the helpers game code reaches for.
#include <algorithm>
#include <cmath>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
}  // namespace vec3

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-6f;

// glm's constructor takes w first, so this is w = 1 with no rotation.
inline const Quaternion kIdentity{1, 0, 0, 0};

inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// Clamping t keeps the result between a and b: Lerp(10, 20, 1.5) gives 20, where LerpUnclamped
// gives 25.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends would divide by zero, so they give 0. A reversed range works: from 20 to 10, the
// value 15 gives -5 / -10 = 0.5.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
inline float MoveTowards(float cur, float target, float maxDelta) {
    // Returning target itself prevents overshoot and lets callers compare for exact arrival: from
    // 9 towards 10 with a step of 3 gives 10.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
inline Vector3 MoveTowards(const Vector3& cur, const Vector3& target, float maxDelta) {
    Vector3 d = target - cur;
    float len = glm::length(d);
    // The second test avoids dividing by a length near zero.
    if (len <= maxDelta || len < kEpsilon) return target;
    return cur + d / len * maxDelta;
}
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }  // like common engines: Sign(0) == 1
inline float Magnitude(const Vector3& v) { return glm::length(v); }
inline float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
inline float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
inline Vector3 Normalized(const Vector3& v) {
    float len = glm::length(v);
    // Vectors too short to have a reliable direction become zero, so callers must be ready for a
    // result that is not unit length.
    return len > 1e-5f ? v / len : Vector3(0);
}
inline Vector2 Normalized(const Vector2& v) {
    float len = glm::length(v);
    return len > 1e-5f ? v / len : Vector2(0);
}
inline Vector3 ClampMagnitude(const Vector3& v, float maxLen) {
    float len = glm::length(v);
    // Shorter vectors come back unchanged; longer ones keep their direction.
    return len > maxLen && len > 0 ? v * (maxLen / len) : v;
}
// Unsigned angle in degrees between two directions.
inline float Angle(const Vector3& a, const Vector3& b) {
    float d = std::sqrt(SqrMagnitude(a) * SqrMagnitude(b));
    // A zero vector has no direction, so the angle is reported as 0.
    if (d < 1e-15f) return 0.0f;
    return std::acos(Clamp(glm::dot(a, b) / d, -1.0f, 1.0f)) * kRad2Deg;
}
// Euler angles in degrees, applied z, then x, then y (the usual engine convention).
inline Quaternion Euler(float x, float y, float z) {
    // Quaternion products apply from right to left, so z comes first. EulerAngles relies on this
    // order; change both together.
    return glm::angleAxis(y * kDeg2Rad, vec3::up) * glm::angleAxis(x * kDeg2Rad, vec3::right) *
           glm::angleAxis(z * kDeg2Rad, vec3::forward);
}
inline Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
Vector3 EulerAngles(const Quaternion& q);  // degrees in [0, 360)
inline Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, Normalized(axis));
}
Quaternion LookRotation(const Vector3& forward, const Vector3& up = vec3::up);
// floor makes negative input wrap upwards: Repeat(-90, 360) is -90 + 360 = 270. The clamp catches
// rounding that lands just outside the range.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // Rises to length and falls back over a period of twice that: with length 3, t = 4 gives 3 -
    // |4 - 3| = 2.
    return length - std::fabs(t - length);
}
inline bool Approximately(float a, float b) {
    // The tolerance grows with the values, about 0.001 near 1000, and never drops below 0.000008,
    // so comparisons around zero still work.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}

}  // namespace engine
