/*
 * Gives game code control of a body's motion on top of Bullet. Most methods ask the world for the
 * Bullet body, which is built on demand, and act on it directly. While there is no body,
 * velocities, forces and a sleep request gather in the component's own fields, and the getters
 * answer from those fields or from the transform. Setters for mass, gravity, kind and constraints
 * store the value first and then have the world apply it.
 */
#include "engine/physics/rigidbody.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/detail/bullet_convert.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/detail/world.hpp"

namespace engine {
namespace {

detail::World& W() { return PhysicsWorld::Instance().world(); }
// The Bullet body, built first when the world has not caught up with the components yet.
btRigidBody* Body(const Rigidbody& rb) { return W().Built(const_cast<Rigidbody&>(rb)); }

}  // namespace

void Rigidbody::OnEnable() { W().Add(*this); }
void Rigidbody::OnDisable() { W().Remove(*this); }

// Code that moved the transform since the last step leads: the next step starts from there.
Vector3 Rigidbody::position() const {
    btRigidBody* b = Body(*this);
    // Bullet's frame is the transform's pose times an offset, so multiplying by the inverse offset
    // gets the transform's pose back. With an unrotated body at height 5 and an offset of 1
    // upwards, the result is 4.
    if (b && !W().PoseAhead(*this)) return detail::ToGlm((b->getWorldTransform() * _proxy->offsetInverse).getOrigin());
    return transform().position();
}

Quaternion Rigidbody::rotation() const {
    if (btRigidBody* b = Body(*this); b && !W().PoseAhead(*this))
        return detail::ToGlm((b->getWorldTransform() * _proxy->offsetInverse).getRotation());
    return transform().rotation();
}

// Teleport takes a whole pose, so each of these two setters passes the current value of the other
// half to leave it unchanged.
void Rigidbody::SetPosition(const Vector3& p) { W().Teleport(*this, p, rotation()); }
void Rigidbody::SetRotation(const Quaternion& q) { W().Teleport(*this, position(), glm::normalize(q)); }

// With a proxy this only hands the world a target, the null marking that no rotation is given;
// without one the transform is set at once.
void Rigidbody::MovePosition(const Vector3& p) {
    if (_proxy)
        W().SetMoveTarget(*this, &p, nullptr);
    else
        transform().SetPosition(p);
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    Quaternion n = glm::normalize(q);
    if (_proxy)
        W().SetMoveTarget(*this, nullptr, &n);
    else
        transform().SetRotation(n);
}

Vector3 Rigidbody::velocity() const {
    if (btRigidBody* b = Body(*this)) return detail::ToGlm(b->getLinearVelocity());
    return _velocity;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    // A kinematic body is handled like one that is not built: the value is only kept in the field.
    btRigidBody* b = _isKinematic ? nullptr : W().Built(*this);
    if (!b) {
        _velocity = v;
        return;
    }
    // Bullet's velocity setter does not apply the per-axis factor itself. Without this product a
    // locked axis would start moving: (1, 2, 3) with factor (1, 0, 1) becomes (1, 0, 3).
    b->setLinearVelocity(detail::ToBt(v) * b->getLinearFactor());
    // Bullet does not move a sleeping body, so a new velocity has to wake it; setting zero leaves
    // a sleeper asleep.
    if (v != Vector3(0)) b->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = Body(*this)) return detail::ToGlm(b->getAngularVelocity());
    return _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    btRigidBody* b = _isKinematic ? nullptr : W().Built(*this);
    if (!b) {
        _angularVelocity = w;
        return;
    }
    b->setAngularVelocity(detail::ToBt(w) * b->getAngularFactor());
    if (w != Vector3(0)) b->activate(true);
}

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
    if (_isKinematic) return;  // kinematic bodies move only where code puts them
    btRigidBody* b = W().Built(*this);
    if (!b) {
        // Forces are kept as force and impulses as velocity, both using the mass at the time of
        // the call. With mass 2, an acceleration of 3 adds 6 to the pending force and an impulse
        // of 6 adds 3 to the velocity.
        switch (mode) {
            case ForceMode::Force: _pendingForce += f; break;
            case ForceMode::Acceleration: _pendingForce += f * _mass; break;
            case ForceMode::Impulse: _velocity += f / _mass; break;
            case ForceMode::VelocityChange: _velocity += f; break;
        }
        return;
    }
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(detail::ToBt(f)); break;
        case ForceMode::Acceleration: b->applyCentralForce(detail::ToBt(f * _mass)); break;
        case ForceMode::Impulse: b->applyCentralImpulse(detail::ToBt(f)); break;
        case ForceMode::VelocityChange:
            // The force and impulse calls above apply the linear factor inside Bullet; setting the
            // velocity does not, so it is applied here.
            b->setLinearVelocity(b->getLinearVelocity() + detail::ToBt(f) * b->getLinearFactor());
            break;
    }
    b->activate(true);
}

// The rotation turns the local vector into world space: on a body turned 180 degrees about y, (0,
// 0, 1) pushes along (0, 0, -1).
void Rigidbody::AddRelativeForce(const Vector3& f, ForceMode mode) { AddForce(rotation() * f, mode); }

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
    if (_isKinematic) return;
    btRigidBody* b = W().Built(*this);
    if (!b) {
        switch (mode) {
            case ForceMode::Force: _pendingTorque += t; break;
            // Turned into a velocity change straight away: with a fixed step of 0.02, an
            // acceleration of 10 adds 0.2.
            case ForceMode::Acceleration: _angularVelocity += t * Time::fixedDeltaTime(); break;
            case ForceMode::Impulse: _angularVelocity += t / _mass; break;
            case ForceMode::VelocityChange: _angularVelocity += t; break;
        }
        return;
    }
    const btVector3 bt = detail::ToBt(t);
    switch (mode) {
        case ForceMode::Force: b->applyTorque(bt); break;
        // An acceleration over the next step is the same as that step's change of velocity.
        case ForceMode::Acceleration:
            // Changing the velocity directly keeps the inertia tensor out of the result, which
            // applyTorque would bring in.
            b->setAngularVelocity(b->getAngularVelocity() + bt * Time::fixedDeltaTime() * b->getAngularFactor());
            break;
        case ForceMode::Impulse: b->applyTorqueImpulse(bt); break;
        case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + bt * b->getAngularFactor()); break;
    }
    b->activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& t, ForceMode mode) { AddTorque(rotation() * t, mode); }

void Rigidbody::SetMass(float mass) {
    // The floor keeps the divisions by _mass finite when zero or a negative mass is passed.
    _mass = std::max(mass, 1e-7f);
    W().ApplyMass(*this);
}

void Rigidbody::SetUseGravity(bool use) {
    // The world call receives only the component, so the field has to hold the new value first.
    _useGravity = use;
    W().ApplyGravity(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // An unchanged value returns early, so the world is not asked to apply the same kind again.
    if (kinematic == _isKinematic) return;
    _isKinematic = kinematic;
    W().ApplyKind(*this);
}

// Negative drag would add speed, so it is clamped to 0. Only the field changes here.
void Rigidbody::SetDrag(float drag) { _drag = std::max(drag, 0.0f); }
void Rigidbody::SetAngularDrag(float drag) { _angularDrag = std::max(drag, 0.0f); }

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _constraints = constraints;
    W().ApplyConstraints(*this);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    _detection = mode;
    W().ApplyKind(*this);
}

void Rigidbody::Sleep() {
    btRigidBody* b = _isKinematic ? nullptr : W().Built(*this);
    if (!b) {
        // With no body the request is remembered for IsSleeping; a kinematic body clears it
        // instead.
        _sleepRequested = !_isKinematic;
        return;
    }
    // Both velocities are cleared before the state changes, so a body woken later starts from
    // rest.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    _sleepRequested = false;
    // Looks at the existing body instead of calling Built, so waking never causes one to be built.
    if (_proxy && _proxy->body && !_isKinematic) _proxy->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    if (btRigidBody* b = Body(*this)) return b->getActivationState() == ISLAND_SLEEPING;
    return _sleepRequested;
}

Vector3 Rigidbody::worldCenterOfMass() const {
    // Bullet keeps a body's origin at its centre of mass, so the offset that position() removes
    // stays in.
    if (btRigidBody* b = Body(*this)) return detail::ToGlm(b->getCenterOfMassPosition());
    return transform().position();
}

}  // namespace engine
