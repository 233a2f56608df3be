#pragma once
// Conversions between the engine's glm types and Bullet's (internal to the physics module).
#include <btBulletDynamicsCommon.h>

#include "engine/core/math.hpp"

namespace engine::detail {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }
inline Vector3 ToGlm(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline Quaternion ToGlm(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

}  // namespace engine::detail
