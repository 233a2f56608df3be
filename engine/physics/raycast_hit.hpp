#pragma once
// What a ray cast or sphere cast hit.
#include "engine/core/math.hpp"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0};   // on the collider's surface
    Vector3 normal{0};  // of the surface at the point, facing the caster
    float distance = 0;  // along the cast direction from its origin

    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

}  // namespace engine
