#include "engine/physics/detail/dynamics_world.hpp"

#include <cmath>
#include <cstring>

#include "engine/physics/detail/bullet_convert.hpp"
#include "engine/physics/detail/proxies.hpp"

namespace engine::detail {
namespace {

// Bullet widens a dynamic body's bounds by its predicted pose when continuous detection is on.
bool SweepsBounds(const btCollisionWorld& world, const btCollisionObject& o) {
    return world.getDispatchInfo().m_useContinuous && o.getInternalType() == btCollisionObject::CO_RIGID_BODY &&
           !o.isStaticOrKinematicObject();
}

// The shape's bounds at this pose would be the box the broadphase already has. A compound shape's
// children move without a mark Bullet keeps, so it is always measured again.
bool Unchanged(const btCollisionWorld& world, const btCollisionObject& o, const BoundsMemo& m,
               const btDbvtProxy& proxy) {
    const btCollisionShape* shape = o.getCollisionShape();
    return m.valid && m.shape == shape && !shape->isCompound() && SameBits(m.pose, o.getWorldTransform()) &&
           (!SweepsBounds(world, o) || SameBits(m.interpolation, o.getInterpolationWorldTransform())) &&
           SameBits(m.min, proxy.m_aabbMin) && SameBits(m.max, proxy.m_aabbMax);
}

void Remember(const btCollisionWorld& world, const btCollisionObject& o, BoundsMemo& m, const btDbvtProxy& proxy) {
    // An object whose bounds overflowed is taken out of the simulation without a box.
    m.valid = o.isActive();
    m.shape = o.getCollisionShape();
    m.pose = o.getWorldTransform();
    if (SweepsBounds(world, o)) m.interpolation = o.getInterpolationWorldTransform();
    m.min = proxy.m_aabbMin;
    m.max = proxy.m_aabbMax;
}

bool Finite(const btVector3& v) { return std::isfinite(v.x() + v.y() + v.z()); }

// The solver's gyroscopic impulse for this body would be a zero added to a zero. The body's
// starting torque impulse is its torque times its world inverse inertia: with no torque, and an
// inertia that is finite with nothing negative on its diagonal, that is +0 on every axis. The
// impulse itself, worked out from an angular velocity of (+-)0 with a finite rotation and
// inertia, is (+-)0 on every axis, and +0 plus either zero is +0.
bool GyroscopicIsZero(const btRigidBody& body, btScalar step, GyroscopicMemo& m) {
    const btVector3& w = body.getAngularVelocity();
    const btVector3& torque = body.getTotalTorque();
    if (!(step > 0) || w.x() != 0 || w.y() != 0 || w.z() != 0 || torque.x() != 0 || torque.y() != 0 ||
        torque.z() != 0)
        return false;
    const btMatrix3x3& inv = body.getInvInertiaTensorWorld();
    if (!Finite(inv[0] + inv[1] + inv[2])) return false;
    const btMatrix3x3& basis = body.getWorldTransform().getBasis();
    const btVector3& inverseInertia = body.getInvInertiaDiagLocal();
    if (m.valid && SameBits(m.basis, basis) && SameBits(m.inverseInertia, inverseInertia)) return true;
    // The rotation and the local inertia the impulse is worked out with.
    const btQuaternion q = body.getWorldTransform().getRotation();
    const btVector3 local = body.getLocalInertia();
    if (!std::isfinite(q.x() + q.y() + q.z() + q.w()) || !Finite(local) || local.x() < 0 || local.y() < 0 ||
        local.z() < 0)
        return false;
    m.valid = true;
    m.basis = basis;
    m.inverseInertia = inverseInertia;
    return true;
}

}  // namespace

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    if (!skipRepeatedKinematicState) {
        btDiscreteDynamicsWorld::saveKinematicState(timeStep);
        return;
    }
    // Bullet's own walk, with its tests, in its order.
    for (int i = 0, n = m_collisionObjects.size(); i < n; ++i) {
        btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
        if (!body || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
        auto* h = static_cast<Handle*>(body->getUserPointer());
        if (!h || !h->isBody || body->getMotionState() || timeStep == 0) {
            body->saveKinematicState(timeStep);
            continue;
        }
        // The linear velocity follows from the two positions and the step, the angular one from
        // the two rotations and the step. When those give what the last call had, and the body
        // still has what that call gave it, the call would only move the pose of the step before
        // on to this one. A body that follows its parent, as an attack area does, is placed at
        // the same pose in both, and two equal finite positions are +0 apart however far they
        // moved.
        KinematicStateMemo& m = static_cast<BodyProxy*>(h)->kinematicState;
        const btTransform& from = body->getInterpolationWorldTransform();
        const btTransform& to = body->getWorldTransform();
        auto stayed = [](const btVector3& a, const btVector3& b) { return SameBits(a, b) && Finite(a); };
        if (m.valid && std::memcmp(&m.step, &timeStep, sizeof timeStep) == 0 &&
            ((stayed(from.getOrigin(), to.getOrigin()) && SameBits(m.from.getOrigin(), m.to.getOrigin()) &&
              Finite(m.from.getOrigin())) ||
             (SameBits(m.from.getOrigin(), from.getOrigin()) && SameBits(m.to.getOrigin(), to.getOrigin()))) &&
            SameBits(m.from.getBasis(), from.getBasis()) && SameBits(m.to.getBasis(), to.getBasis()) &&
            SameBits(m.linear, body->getLinearVelocity()) && SameBits(m.angular, body->getAngularVelocity()) &&
            SameBits(m.linear, body->getInterpolationLinearVelocity()) &&
            SameBits(m.angular, body->getInterpolationAngularVelocity())) {
            body->getInterpolationWorldTransform() = to;
            ++keptKinematicStates;
            continue;
        }
        m.step = timeStep;
        m.from = from;
        m.to = to;
        body->saveKinematicState(timeStep);
        m.linear = body->getLinearVelocity();
        m.angular = body->getAngularVelocity();
        m.valid = true;
    }
}

void DynamicsWorld::solveConstraints(btContactSolverInfo& info) {
    // Only the flag changes here; the solver reads it right after, when nothing has turned the
    // body or pushed it since.
    for (int i = 0, n = m_nonStaticRigidBodies.size(); i < n; ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        auto* h = static_cast<Handle*>(body->getUserPointer());
        if (!h || !h->isBody || body->getInvMass() == 0) continue;
        GyroscopicMemo& m = static_cast<BodyProxy*>(h)->gyroscopic;
        const int flags = body->getFlags();
        if (!m.off && !(flags & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY)) continue;  // not ours to set
        const bool zero = skipZeroGyroscopic && GyroscopicIsZero(*body, info.m_timeStep, m);
        if (zero != m.off) {
            body->setFlags(zero ? flags & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY
                                : flags | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
            m.off = zero;
        }
    }
    btDiscreteDynamicsWorld::solveConstraints(info);
}

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    // Bullet's own walk, in its order: damping first, then the prediction from the damped speeds.
    for (int i = 0, n = m_nonStaticRigidBodies.size(); i < n; ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        body->applyDamping(timeStep);
        auto* h = static_cast<Handle*>(body->getUserPointer());
        if (!keepPredictedRotations || !h || !h->isBody) {
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
            continue;
        }
        PredictionMemo& m = static_cast<BodyProxy*>(h)->prediction;
        const btTransform& pose = body->getWorldTransform();
        btTransform& predicted = body->getInterpolationWorldTransform();
        if (m.valid && std::memcmp(&m.step, &timeStep, sizeof timeStep) == 0 &&
            SameBits(m.spin, body->getAngularVelocity()) && SameBits(m.from, pose.getBasis())) {
            const btVector3& v = body->getLinearVelocity();
            const btVector3& p = pose.getOrigin();
            predicted.getOrigin().setValue(p.x() + v.x() * timeStep, p.y() + v.y() * timeStep, p.z() + v.z() * timeStep);
            predicted.getBasis() = m.to;
            continue;
        }
        m.step = timeStep;
        m.from = pose.getBasis();
        m.spin = body->getAngularVelocity();
        body->predictIntegratedTransform(timeStep, predicted);
        m.to = predicted.getBasis();
        m.valid = true;
    }
}

void DynamicsWorld::UpdateBounds(btCollisionObject* o) {
    updateSingleAabb(o);
    auto* h = static_cast<Handle*>(o->getUserPointer());
    auto* proxy = static_cast<btDbvtProxy*>(o->getBroadphaseHandle());
    if (h && proxy && skipUnchangedBounds) Remember(*this, *o, h->bounds, *proxy);
}

void DynamicsWorld::updateAabbs() {
    btDbvtBroadphase& bp = *_broadphase;
    for (int i = 0, n = m_collisionObjects.size(); i < n; ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
        auto* h = static_cast<Handle*>(o->getUserPointer());
        auto* proxy = static_cast<btDbvtProxy*>(o->getBroadphaseHandle());
        if (!h || !proxy || !skipUnchangedBounds) {
            updateSingleAabb(o);
            continue;
        }
        // A proxy in the broadphase's fixed set moves to the dynamic one on any update: Bullet's.
        if (proxy->stage != btDbvtBroadphase::STAGECOUNT && Unchanged(*this, *o, h->bounds, *proxy)) {
            // What btDbvtBroadphase::setAabb does with a box its leaf already holds: count the
            // call and put the proxy first in the current stage's list.
            ++bp.m_updates_call;
            btDbvtProxy*& from = bp.m_stageRoots[proxy->stage];
            if (proxy->links[0])
                proxy->links[0]->links[1] = proxy->links[1];
            else
                from = proxy->links[1];
            if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
            btDbvtProxy*& to = bp.m_stageRoots[bp.m_stageCurrent];
            proxy->stage = bp.m_stageCurrent;
            proxy->links[0] = nullptr;
            proxy->links[1] = to;
            if (to) to->links[0] = proxy;
            to = proxy;
            continue;
        }
        updateSingleAabb(o);
        Remember(*this, *o, h->bounds, *proxy);
    }
}

}  // namespace engine::detail
