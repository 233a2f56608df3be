#pragma once
// One floating platform. Its object sits at the middle of the slab's top face, so a point just
// above it is a place to stand; the model and the collider hang below it.
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {
class BoxCollider;
class Material;
}  // namespace engine

namespace gameplay {

class StagePlatform : public engine::Component {
public:
    engine::Ref<engine::Transform> _model;  // the visible slab; its scale x is the length
    engine::Ref<engine::BoxCollider> _collider;

    float size() const;
    engine::Vector3 position() const;
    engine::Vector3 localPosition() const;
    engine::Transform* model() const { return _model.get(); }
    engine::BoxCollider* boxCollider() const { return _collider.get(); }

    // The slab's own copy of the material, its texture tiled once per 10 units.
    void SetMaterial(const std::shared_ptr<engine::Material>& mat);
    void AddRandomMove();
    void AddRandomDisappeared();
};

}  // namespace gameplay
