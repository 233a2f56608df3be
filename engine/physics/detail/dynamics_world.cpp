#include "engine/physics/detail/dynamics_world.hpp"

#include <cstring>

#include "engine/physics/detail/proxies.hpp"

namespace engine::detail {
namespace {

bool SameBits(const btVector3& a, const btVector3& b) {
    return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
}

bool SameBits(const btTransform& a, const btTransform& b) {
    return SameBits(a.getOrigin(), b.getOrigin()) && SameBits(a.getBasis()[0], b.getBasis()[0]) &&
           SameBits(a.getBasis()[1], b.getBasis()[1]) && SameBits(a.getBasis()[2], b.getBasis()[2]);
}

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

}  // namespace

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
