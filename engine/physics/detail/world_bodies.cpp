// Rigidbody settings applied to Bullet bodies.
#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/physics/detail/bullet_convert.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/detail/world.hpp"

namespace engine::detail {
namespace {

// Half the thinnest dimension over the solid colliders: a box with half extents 0.5, 0.1 and 2
// counts as 0.1, any other kind as its radius. A body without solids gets 0.05.
float SmallestHalfSize(const BodyProxy& b) {
    float best = 1e9f;
    for (const ColliderProxy* c : b.solids) {
        const ColliderShape& s = c->shape;
        float h = s.kind == ColliderShape::Kind::Box ? std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z})
                                                     : s.radius;
        best = std::min(best, h);
    }
    return best == 1e9f ? 0.05f : best;
}

}  // namespace

// Syncs first when a rebuild or reattachment is pending. Sync returns at once if one is already
// running, so the result can still be null even with a proxy.
btRigidBody* World::Built(Rigidbody& rb) {
    BodyProxy* p = rb._proxy;
    if (!p) return nullptr;
    if (p->dirty || !p->body || _reattach || _rehome) Sync();
    return p->body.get();
}

// True while the transform has changed since its version was last recorded for the body, so the
// body's pose is older.
bool World::PoseAhead(const Rigidbody& rb) const {
    const BodyProxy* p = rb._proxy;
    return p && p->body && p->version != p->transform->version();
}

btTransform World::BodyOffset(const Rigidbody& rb) const {
    return rb._proxy ? rb._proxy->offset : btTransform::getIdentity();
}

void World::ApplyMass(Rigidbody& rb) {
    BodyProxy* p = rb._proxy;
    if (!p || !p->body || p->kinematic) return;
    btVector3 inertia(0, 0, 0);
    p->shape->calculateLocalInertia(rb.mass(), inertia);
    p->body->setMassProps(rb.mass(), inertia);
    p->body->updateInertiaTensor();
    ApplyGravity(rb);  // Bullet keeps gravity as a force: it follows the mass
}

void World::ApplyGravity(Rigidbody& rb) {
    BodyProxy* p = rb._proxy;
    if (!p || !p->body) return;
    p->body->setGravity(rb.useGravity() && !p->kinematic ? ToBt(_gravity) : btVector3(0, 0, 0));
    // A sleeping body would otherwise hang where it is when gravity is turned on.
    if (rb.useGravity() && !p->kinematic) p->body->activate(true);
}

void World::ApplyConstraints(Rigidbody& rb) {
    BodyProxy* p = rb._proxy;
    if (!p || !p->body) return;
    using C = RigidbodyConstraints;
    // FreezePositionY alone gives the linear factor (1, 0, 1).
    auto keep = [&](C flag) { return HasAny(rb.constraints(), flag) ? 0.0f : 1.0f; };
    btVector3 lin(keep(C::FreezePositionX), keep(C::FreezePositionY), keep(C::FreezePositionZ));
    btVector3 ang(keep(C::FreezeRotationX), keep(C::FreezeRotationY), keep(C::FreezeRotationZ));
    p->body->setLinearFactor(lin);
    p->body->setAngularFactor(ang);
    // The factors scale only what forces and impulses add later, so speed already present along a
    // frozen axis is removed here: (3, -2, 1) becomes (3, 0, 1).
    p->body->setLinearVelocity(p->body->getLinearVelocity() * lin);
    p->body->setAngularVelocity(p->body->getAngularVelocity() * ang);
}

void World::ApplyKind(Rigidbody& rb) {
    BodyProxy* p = rb._proxy;
    if (!p) return;
    if (rb.isKinematic() != p->kinematic) {
        p->dirty = true;  // Bullet needs the body rebuilt to change between kinematic and dynamic
        return;
    }
    if (!p->body) return;
    if (rb.continuous() && !p->kinematic) {
        // Bullet sweeps a sphere inside the body once it moves more than its own size in a step.
        float h = SmallestHalfSize(*p);
        // A smallest half size of 0.5 gives a threshold of 0.25 and a sphere radius of 0.45.
        p->body->setCcdMotionThreshold(h * 0.5f);
        p->body->setCcdSweptSphereRadius(h * 0.9f);
    } else {
        // A zero threshold turns Bullet's continuous test off.
        p->body->setCcdMotionThreshold(0);
        p->body->setCcdSweptSphereRadius(0);
    }
}

void World::Teleport(Rigidbody& rb, const Vector3& position, const Quaternion& rotation) {
    Transform& t = rb.transform();
    t.SetPositionAndRotation(position, rotation);
    BodyProxy* p = rb._proxy;
    if (!p || !p->body || p->dirty) return;
    btTransform pose = ToBt(position, rotation) * p->offset;
    p->body->setWorldTransform(pose);
    // Both poses must match, or Bullet would derive a velocity from the jump for a kinematic body.
    p->body->setInterpolationWorldTransform(pose);
    if (!p->kinematic) p->body->activate(true);
    bullet().UpdateBounds(p->body.get());
    // Recorded after the transform was set, so the next sync does not place the body again.
    p->version = t.version();
    for (ColliderProxy* c : p->solids) {
        c->hasLastStepPose = false;  // a jump is not a sweep
        if (&(*c->transform) == &t) c->version = t.version();
    }
    for (auto& c : _colliders)
        if (c->body == p) c->hasLastStepPose = false;
}

// Only stores the request: PrepareBodies reads it in the next step and WriteBack clears it. A
// later call before then overwrites it, and a null part keeps the body's current value.
void World::SetMoveTarget(Rigidbody& rb, const Vector3* position, const Quaternion* rotation) {
    BodyProxy* p = rb._proxy;
    if (!p) return;
    if (position) {
        p->hasMovePosition = true;
        p->movePosition = *position;
    }
    if (rotation) {
        p->hasMoveRotation = true;
        p->moveRotation = *rotation;
    }
}

}  // namespace engine::detail
