/*
 * Stores a sphere's radius without its sign and derives its world-space shape on request.
 */
#include "engine/physics/sphere_collider.hpp"

#include "engine/core/game_object.hpp"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    _radius = std::fabs(radius);
    ShapeChanged();
}

ColliderShape SphereCollider::worldShape() const {
    Vector3 scale = glm::abs(transform().lossyScale());
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    // The most stretched axis wins: radius 0.5 under scale (1, -3, 2) gives 1.5.
    s.radius = _radius * std::max({scale.x, scale.y, scale.z});
    return s;
}

}  // namespace engine
