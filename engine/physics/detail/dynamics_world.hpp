#pragma once
// DynamicsWorld: Bullet's discrete dynamics world with a cheaper pass over the bounds (internal to
// the physics module). Before each step Bullet gives the broadphase the bounds of every awake
// object, which includes every static collider and every kinematic body, as they never sleep. For
// an object whose shape and pose are what they were at its last pass, and whose broadphase box is
// still the one that pass gave it, that call would change nothing but the object's place in the
// broadphase's list of recently updated proxies: this pass makes that move itself, in the same
// order, and skips the shape's bounds and the tree's test. The broadphase ends each step exactly as
// Bullet's own pass leaves it, so pairs are found, kept and dropped in the same order.
#include <btBulletDynamicsCommon.h>

#include <cstdint>

namespace engine::detail {

// What an object's bounds were made from at its last pass, kept with the world's record of it.
struct BoundsMemo {
    bool valid = false;
    const btCollisionShape* shape = nullptr;
    btTransform pose = btTransform::getIdentity();
    btTransform interpolation = btTransform::getIdentity();  // dynamic bodies: the predicted pose too
    btVector3 min{0, 0, 0}, max{0, 0, 0};                      // the box the broadphase was given
};

class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, btDbvtBroadphase* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), _broadphase(broadphase) {}

    // Off: every awake object goes through Bullet's own update (tests compare the two).
    bool skipUnchangedBounds = true;

    void updateAabbs() override;

private:
    btDbvtBroadphase* _broadphase;
};

}  // namespace engine::detail
