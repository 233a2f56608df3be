#pragma once
// DynamicsWorld: Bullet's discrete dynamics world with a cheaper pass over the bounds (internal to
// the physics module). Before each step Bullet gives the broadphase the bounds of every awake
// object, which includes every static collider and every kinematic body, as they never sleep. For
// an object whose shape and pose are what they were at its last pass, and whose broadphase box is
// still the one that pass gave it, that call would change nothing but the object's place in the
// broadphase's list of recently updated proxies: this pass makes that move itself, in the same
// order, and skips the shape's bounds and the tree's test. The broadphase ends each step exactly as
// Bullet's own pass leaves it, so pairs are found, kept and dropped in the same order.
//
// Three more passes skip work whose result is known bit for bit:
// - A kinematic body's velocity is worked out again each step from its last and its new pose. For
//   the same two poses and step it would come out as last time, so the last result is kept.
// - The solver adds a gyroscopic impulse to every dynamic body. For a body that does not turn and
//   feels no torque that impulse is a zero added to a zero (the fighters, whose rotation is frozen,
//   spend most of a battle so), so the body's flag for it is cleared for the step.
// - Before looking for contacts Bullet predicts where each dynamic body's motion takes it. Its
//   position is its position plus its velocity times the step; its rotation, the costly part, is
//   kept for a body whose rotation and spin are what they were last time (a fighter's never turn).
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

// What a kinematic body's velocity was last worked out from, and what it came out as. Bullet
// derives the linear part from the two positions and the angular part from the two rotations.
struct KinematicStateMemo {
    bool valid = false;
    btScalar step = 0;
    btTransform from = btTransform::getIdentity();  // the pose of the step before
    btTransform to = btTransform::getIdentity();    // the pose now
    btVector3 linear{0, 0, 0}, angular{0, 0, 0};
};

// The rotation a dynamic body's motion was last predicted to end at, and what it came from: Bullet
// derives it from the body's rotation, angular velocity and the step alone.
struct PredictionMemo {
    bool valid = false;
    btScalar step = 0;
    btMatrix3x3 from = btMatrix3x3::getIdentity();
    btVector3 spin{0, 0, 0};
    btMatrix3x3 to = btMatrix3x3::getIdentity();
};

// A dynamic body's rotation and local inertia that were last found to give a finite gyroscopic
// term (they change only when the body turns or its mass does).
struct GyroscopicMemo {
    bool valid = false;
    btMatrix3x3 basis = btMatrix3x3::getIdentity();
    btVector3 inverseInertia{0, 0, 0};
    bool off = false;  // the world cleared Bullet's flag for the body
};

class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, btDbvtBroadphase* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), _broadphase(broadphase) {}

    // Off: every awake object goes through Bullet's own update (tests compare the two).
    bool skipUnchangedBounds = true;
    // Off: every kinematic body's velocity is worked out again, every dynamic body gets its
    // gyroscopic impulse (tests compare the two).
    bool skipRepeatedKinematicState = true;
    bool skipZeroGyroscopic = true;
    bool keepPredictedRotations = true;
    // How many kinematic bodies kept their last velocity instead of having it worked out again.
    std::uint64_t keptKinematicStates = 0;

    void updateAabbs() override;
    // Bullet's update of one object's bounds, outside the step's own pass: the pass after it
    // knows them then, and skips the object if it has not moved since.
    void UpdateBounds(btCollisionObject* o);
    void saveKinematicState(btScalar timeStep) override;
    void solveConstraints(btContactSolverInfo& info) override;
    void predictUnconstraintMotion(btScalar timeStep) override;

private:
    btDbvtBroadphase* _broadphase;
};

}  // namespace engine::detail
