#include "engine/physics/sphere_collider.hpp"

#include "engine/core/game_object.hpp"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    _radius = std::fabs(radius);
    ShapeChanged();
}

ColliderShape SphereCollider::ShapeAt(const Vector3& lossyScale) const {
    Vector3 scale = glm::abs(lossyScale);
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = _radius * std::max({scale.x, scale.y, scale.z});
    return s;
}

}  // namespace engine
