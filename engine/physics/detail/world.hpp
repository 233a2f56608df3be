#pragma once
// detail::World: the Bullet side of PhysicsWorld (internal to the physics module). It owns the
// Bullet world, the proxies of registered colliders and rigidbodies, the layer matrix, the ignored
// pairs and the bookkeeping of touching pairs that turns Bullet's contacts into Enter/Stay/Exit.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/detail/proxies.hpp"
#include "engine/physics/detail/shape_geometry.hpp"

namespace engine {
class Collider;
class Rigidbody;
class GameObject;
class Transform;
struct Collision;
}  // namespace engine

namespace engine::detail {

// A Bullet shape for a collider shape.
std::unique_ptr<btConvexShape> MakeShape(const ColliderShape& s);

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- membership (called from the components' OnEnable / OnDisable / OnDestroy)
    void Add(Collider& c);
    void Remove(Collider& c);
    void Destroyed(Collider& c);
    void Add(Rigidbody& rb);
    void Remove(Rigidbody& rb);
    // The trigger flag changed (the collider moves between its body and its own object).
    void TriggerChanged(Collider& c);
    // Size or centre changed.
    void ShapeChanged(Collider& c);

    // ---- rigidbody state (the body is built first when needed)
    btRigidBody* Built(Rigidbody& rb);
    void ApplyMass(Rigidbody& rb);
    void ApplyKind(Rigidbody& rb);  // kinematic flag, detection mode
    void ApplyGravity(Rigidbody& rb);
    void ApplyConstraints(Rigidbody& rb);
    void Teleport(Rigidbody& rb, const Vector3& position, const Quaternion& rotation);
    void SetMoveTarget(Rigidbody& rb, const Vector3* position, const Quaternion* rotation);
    btTransform BodyOffset(const Rigidbody& rb) const;

    // ---- settings
    Vector3 gravity() const { return _gravity; }
    void SetGravity(const Vector3& g);
    bool queriesHitTriggers = true;
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersCollide(int a, int b) const { return (_layerCollides[a & 31] >> (b & 31)) & 1u; }
    void IgnoreCollision(Collider& a, Collider& b, bool ignore);
    bool PairIgnored(std::uint64_t a, std::uint64_t b) const;

    // ---- stepping
    void Step(float dt);
    void Sync();
    void Reset();

    // ---- queries
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance, int mask,
                 QueryTriggerInteraction triggers);
    int RaycastAll(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results, float maxDistance,
                   int mask, QueryTriggerInteraction triggers);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit, float maxDistance,
                    int mask, QueryTriggerInteraction triggers);
    int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results, int mask,
                      QueryTriggerInteraction triggers);

    // ---- read-outs
    int bodyCount() const { return static_cast<int>(_bodies.size()); }
    int colliderCount() const { return static_cast<int>(_colliders.size()); }
    int touchingPairCount() const;
    std::uint64_t stepCount() const { return _stepCount; }
    DynamicsWorld& bullet();
    // Called right before and right after Bullet's own step (its whole stepSimulation: the
    // kinematic bodies' motion, gravity, the internal step, motion states), so a profiler or a
    // benchmark can tell Bullet's time from the engine's. Both null (the default) to stop.
    void SetBulletStepHooks(void (*before)(), void (*after)()) {
        _beforeBullet = before;
        _afterBullet = after;
    }

    // The shape of a proxy as it is placed now (from its transform).
    static const ShapeInstance& Placed(ColliderProxy& c) {
        if (c.transform->version() != c.placedVersion) Place(c);
        return c.placed;
    }
    // The collider's world shape (kept until its size or its transform's scale changes).
    static ColliderShape ShapeOf(ColliderProxy& c);
    // Whether code moved the body's transform since the world last placed the Bullet body.
    bool PoseAhead(const Rigidbody& rb) const;
    // Which collider a Bullet object (and child shape index) stands for.
    static ColliderProxy* Resolve(const btCollisionObject* obj, int childIndex);
    bool ShouldPair(const Handle* a, const Handle* b) const;

    struct SweptHit {
        ColliderProxy* self;
        ColliderProxy* other;
        Vector3 point, normal;  // normal towards self
    };

private:
    struct Bullet;
    struct Touch {
        ColliderProxy* a = nullptr;  // a->serial < b->serial
        ColliderProxy* b = nullptr;
        std::uint64_t sa = 0, sb = 0;
        bool trigger = false;
        int firstContact = 0, contactCount = 0;
        Vector3 impulse{0};           // on a
        Vector3 relativeVelocity{0};  // a minus b
        bool enteredA = false, enteredB = false;
        bool ended = false;
    };
    struct Contact {
        ColliderProxy* a;
        ColliderProxy* b;
        bool trigger;
        int order;
        Vector3 point, normal;  // normal towards a
        float separation;
        Vector3 impulse;  // on a
    };
    enum class EventKind { Enter, Stay, Exit };
    struct Event {
        EventKind kind;
        int index;  // into _touches (Enter, Stay) or _exits (Exit)
    };

    // structure
    ColliderProxy* ProxyOf(const Collider& c) const;
    BodyProxy* FindBody(Collider& c) const;
    static BodyProxy* BodyOn(const Transform& t);  // the registered rigidbody on t's object
    void Reattach(bool all);
    void Rehome(ColliderProxy& c, BodyProxy* body, bool trigger);
    void BuildOwnObject(ColliderProxy& c);
    void RemoveOwnObject(ColliderProxy& c);
    void BuildBody(BodyProxy& b);
    void RemoveBody(BodyProxy& b);
    void Refilter(btCollisionObject* obj);
    void WakeTouching(const btCollisionObject* obj);
    btTransform ColliderPose(const ColliderProxy& c) const;
    btTransform RigidbodyPose(const BodyProxy& b) const;

    // step
    void SyncBody(BodyProxy& b);
    void SyncOwnObject(ColliderProxy& c);
    void PrepareBodies(float dt);
    // beforeStep: Bullet's next step places the triggers' bounds; otherwise the sweeps need them now.
    void MoveAttachedTriggers(BodyProxy& b, const btTransform& rbPose, bool beforeStep);
    void PlaceBounds(btCollisionObject* obj);
    void ListTriggers();
    void FinishKinematicMoves();
    static bool Sweeps(const ColliderProxy& c);  // a collider of a continuous kinematic body
    void SweepContinuous();
    void WriteBack();

    // contacts and callbacks
    void Gather();
    void Merge();
    void Dispatch();
    void DeliverTouch(Touch& t, EventKind kind, bool sideA);
    void EndTouches(ColliderProxy& c);
    void EndTouch(Touch& t);
    void SendExit(ColliderProxy* self, ColliderProxy* other, bool trigger);

    std::unique_ptr<Bullet> _bt;
    Vector3 _gravity{0, -9.81f, 0};
    std::array<std::uint32_t, 32> _layerCollides{};
    std::vector<std::pair<std::uint64_t, std::uint64_t>> _ignored;  // sorted, (smaller id, larger id)
    bool _refilterAll = false;
    bool _reattach = false;  // every collider looks for its body again
    bool _rehome = false;    // the colliders marked homeless do
    bool _triggersListed = false;  // the bodies' trigger lists are current

    std::vector<std::unique_ptr<ColliderProxy>> _colliders;
    std::vector<std::unique_ptr<BodyProxy>> _bodies;
    std::vector<std::unique_ptr<ColliderProxy>> _deadColliders;  // freed once no touch refers to them
    std::vector<std::unique_ptr<BodyProxy>> _deadBodies;
    std::vector<ColliderProxy*> _attachedScratch;  // Remove(Rigidbody)'s list of the body's colliders
    std::vector<ColliderProxy*> _moved;
    std::uint64_t _serial = 0;
    std::uint64_t _stepCount = 0;

    std::vector<Contact> _contacts;
    std::vector<SweptHit> _swept;
    std::vector<ColliderProxy*> _sweepers;  // this step's continuous colliders, in the world's order
    std::vector<Touch> _touches;   // touching pairs as of the last step, kept current by removals
    std::vector<Touch> _gathered;  // scratch for the step being reported
    std::vector<Touch> _exits;     // pairs that stopped touching in the step being reported
    std::vector<Event> _events;
    std::vector<ContactPoint> _points;
    bool _dispatching = false;
    bool _syncing = false;
    // Something structural happened (a proxy joined, a reset): the next sync visits everything.
    bool _syncAll = true;
    std::vector<Transform*> _changed;  // scratch: the watched transforms that changed
    std::uint64_t _syncPass = 0;       // counts the syncs of only what changed
    void SyncAll();
    void SyncChanged(Transform& t);
    static void Follow(Transform& t, Handle& h);
    static void Unfollow(Transform& t, Handle& h);
    void ParkOwnObject(ColliderProxy& c);
    std::unique_ptr<ColliderProxy> TakeParked(Collider& c);
    void DropParked();
    void KeepRoom();
    // Proxies of disabled colliders whose object is parked, reused when the collider comes back.
    // A proxy gets here only once no touch, contact or event refers to it any more.
    std::vector<std::unique_ptr<ColliderProxy>> _parked;
    // Freed proxies, blank, for the next collider or body that joins: a fighter's body rebuilt by
    // every hit takes one from here instead of from the heap.
    std::vector<std::unique_ptr<ColliderProxy>> _spareColliders;
    std::vector<std::unique_ptr<BodyProxy>> _spareBodies;
    std::unique_ptr<ColliderProxy> NewColliderProxy();
    std::unique_ptr<BodyProxy> NewBodyProxy();
    void Recycle();

    void (*_beforeBullet)() = nullptr;
    void (*_afterBullet)() = nullptr;

    // query scratch
    struct QueryHit {
        ColliderProxy* c;
        float distance;
        Vector3 point, normal;
    };
    std::vector<QueryHit> _queryHits;
    // Transform::noticeCount() when the colliders' query layers were last read.
    std::uint64_t _layersReadAt = ~std::uint64_t{0};
    void ReadLayers();
    static void Place(ColliderProxy& c);
    std::vector<ColliderProxy*> _candidates;
    // The colliders a query considers: registered, passing the mask and trigger filter, and with
    // bounds that meet the box around the query's path (a moving sphere, or a ray of radius 0).
    void CollectAlong(const Vector3& origin, const Vector3& direction, float length, float radius, int mask,
                      bool triggers);
    void CollectNear(const Vector3& center, float radius, int mask, bool triggers);
};

}  // namespace engine::detail
