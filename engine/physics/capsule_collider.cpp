/*
 * Holds a capsule's unscaled measures and turns them into a world shape, reporting accepted
 * changes through ShapeChanged.
 */
#include "engine/physics/capsule_collider.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    _radius = std::fabs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = std::fabs(height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Warning("CapsuleCollider on '{}': direction {} is not an axis (0, 1 or 2); kept {}", name(), axis,
                     _direction);
        return;
    }
    _direction = axis;
    ShapeChanged();
}

ColliderShape CapsuleCollider::worldShape() const {
    Vector3 scale = glm::abs(transform().lossyScale());
    // i and j are the two axes across the capsule: for direction 1 they are 2 and 0.
    const int a = _direction, i = (a + 1) % 3, j = (a + 2) % 3;
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.axis = a;
    s.radius = _radius * std::max(scale[i], scale[j]);
    // Height 2 and radius 0.5 at scale 1 leave 0.5; height 0.5 would give -0.25, so it is clamped
    // to 0, a sphere.
    s.halfSegment = std::max(0.0f, _height * scale[a] * 0.5f - s.radius);
    return s;
}

}  // namespace engine
