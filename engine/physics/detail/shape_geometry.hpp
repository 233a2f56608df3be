#pragma once
// Exact geometry of the three collider shapes, used by the queries (internal to the physics
// module). A shape instance is a ColliderShape placed at a world position and rotation.
#include "engine/core/math.hpp"
#include "engine/physics/bounds.hpp"
#include "engine/physics/collider_shape.hpp"

namespace engine::detail {

struct ShapeInstance {
    ColliderShape shape;
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
};

Vector3 ClosestPoint(const ShapeInstance& s, const Vector3& point);
bool Contains(const ShapeInstance& s, const Vector3& point);
bool OverlapsSphere(const ShapeInstance& s, const Vector3& center, float radius);
Bounds WorldBounds(const ShapeInstance& s);

// Moves a sphere of `radius` (0: a ray) from `origin` along the unit `direction`. On a hit within
// maxDistance gives the travelled distance and the outward surface normal at the contact. A shape
// that already contains the origin (or overlaps the sphere there) is not hit.
bool Cast(const ShapeInstance& s, const Vector3& origin, const Vector3& direction, float radius, float maxDistance,
          float& distance, Vector3& normal);

}  // namespace engine::detail
