#pragma once
// What the physics world keeps for each registered collider and rigidbody (internal to the physics
// module). A proxy exists from OnEnable to OnDisable; its Bullet objects are built lazily, before
// the next step (or a rigidbody read that needs them), so a template finishes setting itself up
// before it enters the world. Queries need none of that: they read the proxy and its transform.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/bounds.hpp"
#include "engine/physics/collider_shape.hpp"
#include "engine/physics/detail/dynamics_world.hpp"
#include "engine/physics/detail/shape_geometry.hpp"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::detail {

struct BodyProxy;

// The user pointer of every Bullet object points at one of these.
struct Handle {
    bool isBody = false;
    // The next proxy that follows the same transform (the transform's watch record is the first).
    Handle* nextOnTransform = nullptr;
    // What the Bullet object's bounds were last made from (cleared when the object or its shape is
    // replaced).
    BoundsMemo bounds;
};

struct ColliderProxy : Handle {
    Collider* collider = nullptr;
    Transform* transform = nullptr;  // the collider's, cached: the sync reads it for every collider
    GameObject* owner = nullptr;
    std::uint64_t serial = 0;  // creation order; orders contacts and events
    std::uint64_t id = 0;      // the collider's instance id (ignored pairs are kept by it)
    bool alive = true;
    // Where it lives: inside its body's shape (a solid collider of a rigidbody) or as its own
    // object (a static collider, or any trigger, which follows its transform).
    BodyProxy* body = nullptr;
    bool trigger = false;
    bool built = false;
    ColliderProxy* nextTrigger = nullptr;  // the next trigger of the same body
    bool isTrigger = false;  // the collider's flag as it is now (trigger is where it lives since the last sync)
    bool homeless = false;  // joined or changed its trigger flag: it looks for its body at the next sync
    Transform* parent = nullptr;  // seen at the last sync, to notice re-parenting
    int layer = 0;
    int queryLayer = 0;  // the object's layer now, for queries (read again after a layer notice)
    std::uint64_t version = 0;    // transform version seen at the last sync
    ColliderShape shape{};
    std::unique_ptr<btConvexShape> btShape;
    // The collider's world shape as last worked out, and the transform's lossy scale it was worked
    // out for: the world asks for it on every move, and it changes far less often.
    ColliderShape worldShape{};
    Vector3 worldShapeScale{0};
    bool worldShapeKnown = false;  // cleared when the collider's size changes
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
    // A disabled collider's own object is kept out of Bullet's world with its shape, so that
    // enabling it again, as an attack area does on every dash, builds nothing.
    bool parked = false;
    btTransform local = btTransform::getIdentity();  // pose in the body's frame (solid colliders)
    int child = -1;  // index in the body's compound shape, -1 when the body uses the shape itself
    // Continuous kinematic bodies sweep their colliders from the pose of the previous step.
    btTransform lastStepPose = btTransform::getIdentity();
    bool hasLastStepPose = false;
    // The shape as queries see it: placed by the transform as it is now, with its bounds. Queries
    // read it instead of Bullet, so they need no sync; it is placed again when the transform's
    // version moves on or the shape changes (0: place it at the next query).
    ShapeInstance placed{};
    Bounds placedBounds{};
    Vector3 placedMin{0}, placedMax{0};  // its corners, which every query along a path compares
    std::uint64_t placedVersion = 0;

    bool ownObject() const { return body == nullptr || trigger; }
};

struct BodyProxy : Handle {
    BodyProxy() { isBody = true; }
    Rigidbody* rb = nullptr;
    Transform* transform = nullptr;
    GameObject* owner = nullptr;
    std::uint64_t serial = 0;
    bool alive = true;
    bool dirty = true;  // its shape, mass or kind must be rebuilt
    bool inWorld = false;
    bool kinematic = false;
    int layer = 0;
    std::uint64_t version = 0;
    std::uint64_t syncedIn = 0;  // the last sync pass that looked at it
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderProxy*> solids;
    // Its triggers (colliders with their own object that follow the body), in the world's order,
    // linked through ColliderProxy::nextTrigger.
    ColliderProxy* firstTrigger = nullptr;
    btTransform offset = btTransform::getIdentity();  // Bullet body frame in the rigidbody's frame
    btTransform offsetInverse = btTransform::getIdentity();  // kept with it: every step needs it
    void SetOffset(const btTransform& o) {
        offset = o;
        offsetInverse = o.inverse();
        written.valid = false;
    }
    btCollisionShape* shape = nullptr;
    bool hasMovePosition = false, hasMoveRotation = false;
    Vector3 movePosition{0};
    Quaternion moveRotation{1, 0, 0, 0};
    Vector3 velocityBefore{0};
    btTransform moveTarget = btTransform::getIdentity();  // where a kinematic move ends this step
    Vector3 moveVelocity{0};   // of this step's kinematic move
    Vector3 carryVelocity{0};  // of the kinematic platform this body rides on, this step
    // Moved by the last step after Bullet last placed its bounds: Bullet's next step places them
    // again while the body is awake; one put to sleep in between gets them before that step.
    bool boundsBehind = false;
    // The Bullet pose last written back to the transform, and the transform's version after it:
    // while both stand, writing the same pose again would change nothing.
    struct {
        bool valid = false;
        std::uint64_t version = 0;
        btTransform pose = btTransform::getIdentity();
    } written;
    KinematicStateMemo kinematicState;  // kinematic bodies
    GyroscopicMemo gyroscopic;          // dynamic bodies
    PredictionMemo prediction;          // dynamic bodies
};

}  // namespace engine::detail
