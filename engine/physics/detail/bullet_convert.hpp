#pragma once
// Conversions between the engine's glm types and Bullet's, and comparisons of Bullet values bit for
// bit (internal to the physics module).
#include <btBulletDynamicsCommon.h>

#include <cstring>

#include "engine/core/math.hpp"

namespace engine::detail {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }
inline Vector3 ToGlm(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline Quaternion ToGlm(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// The same three components bit for bit (the fourth is padding Bullet fills as it likes).
inline bool SameBits(const btVector3& a, const btVector3& b) {
    return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
}
inline bool SameBits(const btMatrix3x3& a, const btMatrix3x3& b) {
    return SameBits(a[0], b[0]) && SameBits(a[1], b[1]) && SameBits(a[2], b[2]);
}
inline bool SameBits(const btTransform& a, const btTransform& b) {
    return SameBits(a.getOrigin(), b.getOrigin()) && SameBits(a.getBasis(), b.getBasis());
}

}  // namespace engine::detail
