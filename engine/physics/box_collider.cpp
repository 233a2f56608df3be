/*
 * Keeps the box's size non-negative and scales it into a world shape on request.
 */
#include "engine/physics/box_collider.hpp"

#include "engine/core/game_object.hpp"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
    _size = glm::abs(size);
    ShapeChanged();
}

ColliderShape BoxCollider::worldShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    // Mirrored scales count by magnitude: size 2 at scale -3 gives a half extent of 3.
    s.halfExtents = glm::abs(_size * transform().lossyScale()) * 0.5f;
    return s;
}

}  // namespace engine
