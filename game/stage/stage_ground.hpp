#pragma once
// The ground block of an arena. Its object sits at the middle of the block's top edge: the model
// and the collider hang below it, and the two ledge markers sit at the ends of that edge.
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {
class BoxCollider;
class Material;
}  // namespace engine

namespace gameplay {

class StageGround : public engine::Component {
public:
    engine::Ref<engine::Transform> _model;  // the visible block; its scale x is the width
    engine::Ref<engine::Transform> _ledgeLeft;
    engine::Ref<engine::Transform> _ledgeRight;
    engine::Ref<engine::BoxCollider> _collider;

    // The collider's size (x is the width).
    engine::Vector3 size() const;
    engine::Vector3 position() const;
    engine::Vector3 localPosition() const;

    void SetSize(float size);
    // The block's own copy of the material, its texture tiled once per 5 units.
    void SetMaterial(const std::shared_ptr<engine::Material>& mat);
};

}  // namespace gameplay
