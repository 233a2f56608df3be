/*
 * Connects colliders to the physics world: enabling, disabling, destroying and changes of shape or
 * trigger state are all passed on to it. Queries use the shape placed in the world while the
 * collider has a proxy, and otherwise build one from the current transform. Material handling and
 * small accessors of the hit and contact records are here too.
 */
#include "engine/physics/collider.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/detail/shape_geometry.hpp"
#include "engine/physics/detail/world.hpp"

namespace engine {
namespace {

detail::World& W() { return PhysicsWorld::Instance().world(); }

}  // namespace

void Collider::OnEnable() { W().Add(*this); }
void Collider::OnDisable() { W().Remove(*this); }
void Collider::OnDestroy() { W().Destroyed(*this); }

void Collider::SetIsTrigger(bool trigger) {
    // Setting the same value again does not reach the world.
    if (trigger == _isTrigger) return;
    _isTrigger = trigger;
    W().TriggerChanged(*this);
}

void Collider::SetCenter(const Vector3& center) {
    _center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() { W().ShapeChanged(*this); }

Vector3 Collider::worldCenter() const { return transform().TransformPoint(_center); }

// A collider in the world has its shape placed for the queries already, from the same numbers,
// and placed again only once its transform or its shape changes.
Bounds Collider::bounds() const {
    if (_proxy) {
        detail::World::Placed(*_proxy);
        return _proxy->placedBounds;
    }
    // Without a proxy nothing is cached, so the shape is built anew on each call.
    return detail::WorldBounds(detail::ShapeInstance{worldShape(), worldCenter(), transform().rotation()});
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    if (_proxy) return detail::ClosestPoint(detail::World::Placed(*_proxy), position);
    return detail::ClosestPoint(detail::ShapeInstance{worldShape(), worldCenter(), transform().rotation()}, position);
}

Rigidbody* Collider::attachedRigidbody() const {
    // The search starts at the collider's own object and passes over disabled or inactive
    // rigidbodies, so a parent further up may be the one found.
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) {
    _sharedMaterial = std::move(material);
    // Marks the new material as shared, so the next call of material() copies it instead of
    // changing it for its other users.
    _ownsMaterial = false;
}

PhysicMaterial& Collider::material() {
    if (!_ownsMaterial) {
        // Copies the default material when none is set, so neither the default nor a shared one is
        // altered through the returned reference.
        _sharedMaterial = std::make_shared<PhysicMaterial>(activeMaterial());
        _sharedMaterial->name += " (Instance)";
        _ownsMaterial = true;
    }
    return *_sharedMaterial;
}

// ---- small helpers of the query and contact records

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
// Null when the hit holds no collider, whereas the Collision accessors below need one to be set.
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }
GameObject& Collision::gameObject() const { return collider->gameObject(); }
Transform& Collision::transform() const { return collider->transform(); }

}  // namespace engine
