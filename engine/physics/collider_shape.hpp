#pragma once
// The geometry of a collider in world units (its transform's scale applied), centred on the
// collider's world centre and turned by its world rotation. Colliders describe themselves with it;
// the physics world builds its shapes from it and the queries test against it.
#include "engine/core/math.hpp"

namespace engine {

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vector3 halfExtents{0};  // box
    float radius = 0;        // sphere, capsule
    float halfSegment = 0;   // capsule: half the distance between the centres of its two caps
    int axis = 1;            // capsule: 0 x, 1 y, 2 z

    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

}  // namespace engine
