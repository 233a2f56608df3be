#pragma once
// Collider: the base of BoxCollider, SphereCollider and CapsuleCollider. A collider belongs to the
// nearest Rigidbody on its object or its parents and moves with it; a collider without one is
// static and follows its transform when code moves it. A trigger collider (isTrigger) is a volume
// that reports OnTriggerEnter/Stay/Exit instead of pushing. Callbacks reach the components of the
// collider's object and of its rigidbody's object. The component's enabled flag puts the collider
// in the world or takes it out; taking it out while it touches something raises the Exit callbacks.
#include <memory>

#include "engine/core/component.hpp"
#include "engine/physics/bounds.hpp"
#include "engine/physics/collider_shape.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physic_material.hpp"

namespace engine {

class Rigidbody;
namespace detail {
struct ColliderProxy;
class World;
}

class Collider : public Component {
public:
    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape from the transform, in the transform's local space.
    Vector3 center() const { return _center; }
    void SetCenter(const Vector3& center);

    // World-space box around the collider as its transform places it now.
    Bounds bounds() const;
    // The point of the collider nearest to `position` (the position itself when inside).
    Vector3 ClosestPoint(const Vector3& position) const;
    Rigidbody* attachedRigidbody() const;

    // The material shared with other colliders (null: the default material).
    const std::shared_ptr<PhysicMaterial>& sharedMaterial() const { return _sharedMaterial; }
    void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material);
    // This collider's own material: made on first use as a copy of the shared one and used from then
    // on, so changing it changes only this collider.
    PhysicMaterial& material();
    const PhysicMaterial& activeMaterial() const {
        return _sharedMaterial ? *_sharedMaterial : PhysicMaterial::Default();
    }

    // The shape with the transform's scale applied.
    virtual ColliderShape worldShape() const = 0;
    Vector3 worldCenter() const;

protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Subclasses call this when their size changes.
    void ShapeChanged();

private:
    friend class detail::World;
    detail::ColliderProxy* _proxy = nullptr;
    std::shared_ptr<PhysicMaterial> _sharedMaterial;
    bool _ownsMaterial = false;
    bool _isTrigger = false;
    Vector3 _center{0};
};

}  // namespace engine
