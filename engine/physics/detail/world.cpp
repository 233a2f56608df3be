#include "engine/physics/detail/world.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/detail/bullet_convert.hpp"
#include "engine/physics/detail/bullet_memory.hpp"
#include "engine/physics/detail/dynamics_world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine::detail {
namespace {

// Restitution and friction are combined per contact from both colliders' materials, the way the
// game's data expects (average by default), instead of Bullet's product.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
    ColliderProxy* a = World::Resolve(w0->getCollisionObject(), index0);
    ColliderProxy* b = World::Resolve(w1->getCollisionObject(), index1);
    const PhysicMaterial& ma = a ? a->collider->activeMaterial() : PhysicMaterial::Default();
    const PhysicMaterial& mb = b ? b->collider->activeMaterial() : PhysicMaterial::Default();
    cp.m_combinedRestitution =
        PhysicMaterial::Combine(ma.bounciness, mb.bounciness, ma.bounceCombine, mb.bounceCombine);
    cp.m_combinedFriction =
        PhysicMaterial::Combine(ma.dynamicFriction, mb.dynamicFriction, ma.frictionCombine, mb.frictionCombine);
    return true;
}

struct PairFilter : btOverlapFilterCallback {
    const World* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        return world->ShouldPair(static_cast<const Handle*>(o0->getUserPointer()),
                                 static_cast<const Handle*>(o1->getUserPointer()));
    }
};

}  // namespace

std::unique_ptr<btConvexShape> MakeShape(const ColliderShape& s) {
    constexpr float kMin = 1e-4f;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            Vector3 h = glm::max(s.halfExtents, Vector3(kMin));
            auto box = std::make_unique<btBoxShape>(ToBt(h));
            // Bullet keeps the margin inside the box; a thin wall needs a thinner one.
            box->setMargin(std::min(0.04f, 0.5f * std::min({h.x, h.y, h.z})));
            return box;
        }
        case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(std::max(s.radius, kMin));
        case ColliderShape::Kind::Capsule: {
            float r = std::max(s.radius, kMin);
            float h = 2.0f * s.halfSegment;
            if (h < kMin) return std::make_unique<btSphereShape>(r);
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
            return std::make_unique<btCapsuleShape>(r, h);
        }
    }
    return std::make_unique<btSphereShape>(kMin);
}

namespace {

constexpr std::size_t kSpareProxies = 192;  // dead proxies kept for reuse, at most
constexpr int kGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kMask = btBroadphaseProxy::AllFilter;

}  // namespace

struct World::Bullet {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairFilter filter;
    std::unique_ptr<DynamicsWorld> world;
    btSphereShape placeholder{0.01f};  // the shape of a body with no solid collider

    explicit Bullet(const World* owner) {
        world = std::make_unique<DynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
        filter.world = owner;
        world->getPairCache()->setOverlapFilterCallback(&filter);
        // Only what moved needs new bounds; moved statics are updated one by one.
        world->setForceUpdateAllAabbs(false);
        btContactSolverInfo& info = world->getSolverInfo();
        // Slow contacts do not bounce, so resting bodies stay at rest (2 m/s, as common engines).
        info.m_restitutionVelocityThreshold = 2.0f;
        gContactAddedCallback = CombineMaterials;
    }
};

World::World() {
    BulletMemory::Install();
    Reset();
}

World::~World() {
    for (auto& b : _bodies) RemoveBody(*b);
    for (auto& c : _colliders) RemoveOwnObject(*c);
    DropParked();
    for (auto& b : _bodies) {
        b->rb->_proxy = nullptr;
        b->transform->SetWatchRecord(nullptr);
    }
    for (auto& c : _colliders) {
        c->collider->_proxy = nullptr;
        c->transform->SetWatchRecord(nullptr);
    }
}

void World::Follow(Transform& t, Handle& h) {
    // At the end, so that the proxies of a transform are visited in the order they joined.
    h.nextOnTransform = nullptr;
    auto* last = static_cast<Handle*>(t.watchRecord());
    if (!last) {
        t.SetWatchRecord(&h);
        return;
    }
    while (last->nextOnTransform) last = last->nextOnTransform;
    last->nextOnTransform = &h;
}

void World::Unfollow(Transform& t, Handle& h) {
    auto* first = static_cast<Handle*>(t.watchRecord());
    if (first == &h) {
        t.SetWatchRecord(h.nextOnTransform);
    } else {
        for (Handle* x = first; x; x = x->nextOnTransform)
            if (x->nextOnTransform == &h) {
                x->nextOnTransform = h.nextOnTransform;
                break;
            }
    }
    h.nextOnTransform = nullptr;
}

void World::Reset() {
    if (_bt) {
        for (auto& b : _bodies) RemoveBody(*b);
        for (auto& c : _colliders) {
            RemoveOwnObject(*c);
            c->built = false;
            c->hasLastStepPose = false;
        }
        DropParked();
    }
    _touches.clear();
    _gathered.clear();
    _exits.clear();
    _events.clear();
    _contacts.clear();
    _deadColliders.clear();
    _deadBodies.clear();
    _moved.clear();
    _bt.reset();
    _bt = std::make_unique<Bullet>(this);
    _gravity = Vector3(0, -9.81f, 0);
    _bt->world->setGravity(ToBt(_gravity));
    queriesHitTriggers = true;
    _layerCollides.fill(0xffffffffu);
    _ignored.clear();
    _refilterAll = false;
    _reattach = true;
    _rehome = false;
    _triggersListed = false;
    _syncAll = true;
    _stepCount = 0;
    for (auto& b : _bodies) b->dirty = true;
    KeepRoom();
}

namespace {
// What a battle has in the world at its busiest, with a margin: fighters and their kept skill
// objects, props, hazards and triggers. Beyond it the world still works; it only allocates.
constexpr std::size_t kRoomBodies = 48;
constexpr std::size_t kRoomColliders = 160;
constexpr std::size_t kRoomSolids = 8;  // solid colliders of one body (a fighter has a few)
}  // namespace

void World::KeepRoom() {
    // Proxies and Bullet's blocks made here, while a scene loads, so that a body joining in the
    // middle of a battle (a skill object woken from the kept ones) finds them ready. Only what is
    // missing is made: reloading the scene leaves the pool as big as before.
    while (_spareBodies.size() < kRoomBodies) {
        _spareBodies.push_back(std::make_unique<BodyProxy>());
        _spareBodies.back()->solids.reserve(kRoomSolids);
    }
    while (_spareColliders.size() < kRoomColliders) _spareColliders.push_back(std::make_unique<ColliderProxy>());
    _spareBodies.reserve(kSpareProxies);
    _spareColliders.reserve(kSpareProxies);
    BulletMemory::Reserve(sizeof(btRigidBody), kRoomBodies);
    BulletMemory::Reserve(sizeof(btCompoundShape), kRoomBodies);
    BulletMemory::Reserve(sizeof(btCollisionObject), kRoomColliders);
    BulletMemory::Reserve(sizeof(btCapsuleShape), kRoomColliders);
    BulletMemory::Reserve(sizeof(btBoxShape), kRoomColliders);
    BulletMemory::Reserve(sizeof(btDbvtProxy), kRoomColliders + kRoomBodies);
    // Broadphase leaves and inner nodes, and the trees of compound shapes.
    BulletMemory::Reserve(sizeof(btDbvtNode), 4 * (kRoomColliders + kRoomBodies));
    // The step's lists (clearing keeps their room), so that a new peak of contacts or sweeps in
    // the middle of a battle takes nothing from the heap either.
    _contacts.reserve(4 * kRoomColliders);
    _points.reserve(4 * kRoomColliders);
    _gathered.reserve(kRoomColliders);
    _touches.reserve(kRoomColliders);
    _exits.reserve(kRoomColliders);
    _events.reserve(2 * kRoomColliders);
    _swept.reserve(kRoomColliders);
    _sweepers.reserve(kRoomColliders);
    _ignored.reserve(kRoomColliders);
    // Removals keep their proxies until the next step; queries list what they find.
    _deadColliders.reserve(kRoomColliders);
    _deadBodies.reserve(kRoomBodies);
    _parked.reserve(kRoomColliders);
    _attachedScratch.reserve(kRoomColliders);
    _moved.reserve(kRoomColliders);
    _changed.reserve(kRoomColliders + kRoomBodies);
    _queryHits.reserve(kRoomColliders);
    _candidates.reserve(kRoomColliders);
}

// ---- membership

ColliderProxy* World::ProxyOf(const Collider& c) const { return c._proxy; }

void World::Add(Collider& c) {
    if (c._proxy) return;
    std::unique_ptr<ColliderProxy> p = TakeParked(c);
    if (!p) p = NewColliderProxy();
    p->collider = &c;
    p->transform = &c.transform();
    p->owner = &c.gameObject();
    p->serial = ++_serial;
    p->id = c.instanceId();
    p->trigger = p->isTrigger = c.isTrigger();
    p->queryLayer = p->owner->layer();
    c._proxy = p.get();
    p->transform->Watch();
    Follow(*p->transform, *p);
    p->homeless = true;
    _colliders.push_back(std::move(p));
    _rehome = true;
    _triggersListed = false;
}

void World::Remove(Collider& c) {
    ColliderProxy* p = c._proxy;
    if (!p || !p->alive) return;
    EndTouches(*p);
    if (!p->alive) return;  // removed again from inside one of those callbacks
    if (p->ownObject()) {
        if (p->object && p->inWorld)
            ParkOwnObject(*p);
        else
            RemoveOwnObject(*p);
    } else if (BodyProxy* body = p->body) {
        // The body keeps going without this collider: rebuild it now, so that no contact or query
        // refers to the collider any more.
        p->body = nullptr;
        p->built = false;
        if (body->alive) BuildBody(*body);
    }
    p->alive = false;
    c._proxy = nullptr;
    p->transform->Unwatch();
    Unfollow(*p->transform, *p);
    std::erase(_moved, p);
    auto it = std::find_if(_colliders.begin(), _colliders.end(), [&](auto& u) { return u.get() == p; });
    _deadColliders.push_back(std::move(*it));
    _colliders.erase(it);
    _triggersListed = false;
}

void World::Destroyed(Collider& c) {
    for (auto& d : _deadColliders)
        if (d->collider == &c && d->parked) RemoveOwnObject(*d);
    if (auto it = std::find_if(_parked.begin(), _parked.end(), [&](auto& u) { return u->collider == &c; });
        it != _parked.end()) {
        RemoveOwnObject(**it);
        _parked.erase(it);
    }
    const std::uint64_t id = c.instanceId();
    std::erase_if(_ignored, [id](auto& pr) { return pr.first == id || pr.second == id; });
}

void World::Add(Rigidbody& rb) {
    if (rb._proxy) return;
    std::unique_ptr<BodyProxy> p = NewBodyProxy();
    p->rb = &rb;
    p->transform = &rb.transform();
    p->owner = &rb.gameObject();
    p->serial = ++_serial;
    p->kinematic = rb.isKinematic();
    rb._proxy = p.get();
    p->transform->Watch();
    Follow(*p->transform, *p);
    _bodies.push_back(std::move(p));
    _reattach = true;
    _triggersListed = false;
}

void World::Remove(Rigidbody& rb) {
    BodyProxy* p = rb._proxy;
    if (!p || !p->alive) return;
    // Keep what the body was doing, for when it comes back.
    if (p->body) {
        rb._velocity = ToGlm(p->body->getLinearVelocity());
        rb._angularVelocity = ToGlm(p->body->getAngularVelocity());
    }
    // Its colliders stay in the world (as static ones from the next sync) but lose their contacts,
    // with the Exit callbacks going to the body's object too. Those callbacks may remove colliders:
    // their proxies stay readable until the next step.
    p->alive = false;
    // Borrowed with its room (a removal from inside the callbacks below borrows an empty one).
    std::vector<ColliderProxy*> attached;
    attached.swap(_attachedScratch);
    attached.clear();
    for (auto& c : _colliders)
        if (c->body == p) attached.push_back(c.get());
    for (ColliderProxy* c : attached)
        if (c->alive) EndTouches(*c);
    RemoveBody(*p);
    for (ColliderProxy* c : attached) {
        if (c->ownObject()) RemoveOwnObject(*c);
        c->body = nullptr;
        c->built = false;
    }
    attached.clear();
    _attachedScratch.swap(attached);
    rb._proxy = nullptr;
    p->transform->Unwatch();
    Unfollow(*p->transform, *p);
    auto it = std::find_if(_bodies.begin(), _bodies.end(), [&](auto& u) { return u.get() == p; });
    _deadBodies.push_back(std::move(*it));
    _bodies.erase(it);
    _reattach = true;
    _triggersListed = false;
}

void World::TriggerChanged(Collider& c) {
    if (c._proxy) {
        c._proxy->isTrigger = c.isTrigger();
        c._proxy->homeless = true;
        _rehome = true;
    }
}

void World::ShapeChanged(Collider& c) {
    if (ColliderProxy* p = c._proxy) {
        p->version = 0;  // the next sync re-reads the shape
        p->placedVersion = 0;
        p->worldShapeKnown = false;
        p->transform->NotifyWatchers();
    }
}

// ---- structure

BodyProxy* World::BodyOn(const Transform& t) {
    for (auto* h = static_cast<Handle*>(t.watchRecord()); h; h = h->nextOnTransform)
        if (h->isBody) return static_cast<BodyProxy*>(h);
    return nullptr;
}

BodyProxy* World::FindBody(Collider& c) const {
    for (Transform* t = &c.transform(); t; t = t->parent())
        if (BodyProxy* b = BodyOn(*t)) return b;
    return nullptr;
}

void World::Reattach(bool all) {
    if (all) _reattach = false;
    _rehome = false;
    // By index: a collider moving house ends its contacts, and those callbacks may add or remove
    // colliders (a removal during the pass asks for another one).
    for (std::size_t i = 0; i < _colliders.size(); ++i) {
        ColliderProxy* c = _colliders[i].get();
        // Only a body joining or leaving, or a new parent, can move a collider that did not
        // change itself: otherwise only the colliders that joined or changed look for theirs.
        if (!std::exchange(c->homeless, false) && !all) continue;
        BodyProxy* body = FindBody(*c->collider);
        bool trigger = c->collider->isTrigger();
        c->parent = (*c->transform).parent();
        if (!c->built || body != c->body || trigger != c->trigger) Rehome(*c, body, trigger);
    }
}

void World::Rehome(ColliderProxy& c, BodyProxy* body, bool trigger) {
    if (c.built) {
        EndTouches(c);
        if (c.ownObject())
            RemoveOwnObject(c);
        else if (c.body)
            c.body->dirty = true;
    }
    if (body && !trigger) body->dirty = true;
    if (c.body && c.body != body) c.body->dirty = true;
    c.body = body;
    c.trigger = trigger;
    _triggersListed = false;
    c.built = false;
    c.hasLastStepPose = false;
    if (c.parked && !c.ownObject()) RemoveOwnObject(c);  // it came back as a solid part of a body
}

btTransform World::ColliderPose(const ColliderProxy& c) const {
    Transform& t = (*c.transform);
    return ToBt(t.TransformPoint(c.collider->center()), t.rotation());
}

btTransform World::RigidbodyPose(const BodyProxy& b) const {
    Transform& t = (*b.transform);
    return ToBt(t.position(), t.rotation());
}

ColliderShape World::ShapeOf(ColliderProxy& c) {
    const Vector3 scale = c.transform->lossyScale();
    // Bit for bit: the same scale gives the same shape, and any other one is worked out again.
    if (!c.worldShapeKnown || std::memcmp(&scale, &c.worldShapeScale, sizeof scale) != 0) {
        c.worldShape = c.collider->worldShape();
        c.worldShapeScale = scale;
        c.worldShapeKnown = true;
    }
    return c.worldShape;
}

void World::Place(ColliderProxy& c) {
    Transform& t = (*c.transform);
    c.placed = ShapeInstance{ShapeOf(c), t.TransformPoint(c.collider->center()), t.rotation()};
    c.placedBounds = WorldBounds(c.placed);
    c.placedMin = c.placedBounds.center - c.placedBounds.extents;
    c.placedMax = c.placedBounds.center + c.placedBounds.extents;
    c.placedVersion = t.version();
}

void World::BuildOwnObject(ColliderProxy& c) {
    Transform& t = (*c.transform);
    const bool unpark = c.parked && c.object;
    ColliderShape shape = ShapeOf(c);
    if (!unpark || !c.btShape || shape != c.shape) {
        auto old = std::move(c.btShape);
        c.btShape = MakeShape(shape);
        if (unpark) c.object->setCollisionShape(c.btShape.get());
    }
    c.shape = shape;
    if (!unpark) {
        c.object = std::make_unique<btCollisionObject>();
        c.object->setCollisionShape(c.btShape.get());
    }
    int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.object->setCollisionFlags(flags);
    c.object->setUserPointer(static_cast<Handle*>(&c));
    c.bounds.valid = false;
    c.object->setWorldTransform(ColliderPose(c));
    c.layer = (*c.owner).layer();
    c.version = t.version();
    _bt->world->addCollisionObject(c.object.get(), kGroup, kMask);
    c.inWorld = true;
    c.parked = false;
    c.built = true;
}

void World::RemoveOwnObject(ColliderProxy& c) {
    if (c.object && c.inWorld) {
        WakeTouching(c.object.get());
        _bt->world->removeCollisionObject(c.object.get());
    }
    c.inWorld = false;
    c.parked = false;
    c.object.reset();
}

void World::ParkOwnObject(ColliderProxy& c) {
    // Out of Bullet's world, as a removed object would be, but kept with its shape. Leaving the
    // broadphase (rather than staying in it unpaired) keeps its tree, and so the order in which
    // Bullet makes pairs and solves contacts, what it would be after a rebuild.
    WakeTouching(c.object.get());
    _bt->world->removeCollisionObject(c.object.get());
    c.object->setUserPointer(nullptr);
    c.inWorld = false;
    c.parked = true;
}

std::unique_ptr<ColliderProxy> World::TakeParked(Collider& c) {
    auto moveObject = [](ColliderProxy& from, ColliderProxy& to) {
        to.shape = from.shape;
        to.btShape = std::move(from.btShape);
        to.object = std::move(from.object);
        to.inWorld = std::exchange(from.inWorld, false);
        to.parked = std::exchange(from.parked, false);
    };
    if (auto it = std::find_if(_parked.begin(), _parked.end(), [&](auto& u) { return u->collider == &c; });
        it != _parked.end()) {
        // Nothing refers to this proxy any more: it starts over in place (Add gives it a new serial).
        std::unique_ptr<ColliderProxy> p = std::move(*it);
        _parked.erase(it);
        ColliderProxy blank;
        moveObject(*p, blank);
        *p = std::move(blank);
        return p;
    }
    // Disabled and enabled again before a step: touches of this step may still name the old
    // proxy, so the Bullet object moves to a new one.
    for (auto& d : _deadColliders)
        if (d->collider == &c && d->parked) {
            std::unique_ptr<ColliderProxy> p = NewColliderProxy();
            moveObject(*d, *p);
            return p;
        }
    return nullptr;
}

std::unique_ptr<ColliderProxy> World::NewColliderProxy() {
    if (_spareColliders.empty()) return std::make_unique<ColliderProxy>();
    std::unique_ptr<ColliderProxy> p = std::move(_spareColliders.back());
    _spareColliders.pop_back();
    return p;
}

std::unique_ptr<BodyProxy> World::NewBodyProxy() {
    if (_spareBodies.empty()) return std::make_unique<BodyProxy>();
    std::unique_ptr<BodyProxy> p = std::move(_spareBodies.back());
    _spareBodies.pop_back();
    return p;
}

void World::Recycle() {
    for (auto& d : _deadColliders) {
        if (d->parked) {
            _parked.push_back(std::move(d));
        } else if (_spareColliders.size() < kSpareProxies) {
            *d = ColliderProxy{};
            _spareColliders.push_back(std::move(d));
        }
    }
    for (auto& d : _deadBodies)
        if (_spareBodies.size() < kSpareProxies) {
            std::vector<ColliderProxy*> solids = std::move(d->solids);
            *d = BodyProxy{};
            solids.clear();
            d->solids = std::move(solids);  // keeps its room
            _spareBodies.push_back(std::move(d));
        }
    _deadColliders.clear();
    _deadBodies.clear();
}

void World::DropParked() {
    for (auto& d : _deadColliders)
        if (d->parked) RemoveOwnObject(*d);
    for (auto& p : _parked) RemoveOwnObject(*p);
    _parked.clear();
}

void World::WakeTouching(const btCollisionObject* obj) {
    btDispatcher* d = _bt->world->getDispatcher();
    for (int i = 0, n = d->getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = d->getManifoldByIndexInternal(i);
        const btCollisionObject* other = m->getBody0() == obj ? m->getBody1() : m->getBody1() == obj ? m->getBody0() : nullptr;
        if (other && !other->isStaticOrKinematicObject()) const_cast<btCollisionObject*>(other)->activate(true);
    }
}

void World::BuildBody(BodyProxy& b) {
    Rigidbody& rb = *b.rb;
    // A rebuilt body keeps its motion; one that stops being kinematic starts at rest, since a
    // kinematic body has no motion of its own.
    Vector3 velocity = rb._velocity, angular = rb._angularVelocity;
    bool wasSleeping = false;
    if (b.body) {
        velocity = b.kinematic ? Vector3(0) : ToGlm(b.body->getLinearVelocity());
        angular = b.kinematic ? Vector3(0) : ToGlm(b.body->getAngularVelocity());
        wasSleeping = b.body->getActivationState() == ISLAND_SLEEPING;
    }
    btTransform rbPose = b.body ? b.body->getWorldTransform() * b.offsetInverse : RigidbodyPose(b);
    if (b.version != rb.transform().version()) rbPose = RigidbodyPose(b);
    RemoveBody(b);

    // The solid colliders it carries, in the order they joined the world.
    b.solids.clear();
    btTransform rbInv = RigidbodyPose(b).inverse();
    for (auto& c : _colliders) {
        if (c->body != &b || c->trigger) continue;
        ColliderShape shape = ShapeOf(*c);
        if (!c->btShape || shape != c->shape) c->btShape = MakeShape(shape);
        c->shape = shape;
        c->local = rbInv * ColliderPose(*c);
        c->layer = (*c->owner).layer();
        c->version = (*c->transform).version();
        c->built = true;
        b.solids.push_back(c.get());
    }
    b.compound.reset();
    if (b.solids.size() == 1) {
        // One collider: the Bullet body sits on it, so its centre is the centre of mass.
        b.shape = b.solids[0]->btShape.get();
        b.SetOffset(b.solids[0]->local);
        b.solids[0]->child = -1;
    } else if (b.solids.size() > 1) {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        for (std::size_t i = 0; i < b.solids.size(); ++i) {
            b.compound->addChildShape(b.solids[i]->local, b.solids[i]->btShape.get());
            b.solids[i]->child = static_cast<int>(i);
        }
        b.shape = b.compound.get();
        b.SetOffset(btTransform::getIdentity());
    } else {
        b.shape = &_bt->placeholder;
        b.SetOffset(btTransform::getIdentity());
    }

    btVector3 inertia(0, 0, 0);
    if (!rb.isKinematic()) b.shape->calculateLocalInertia(rb.mass(), inertia);
    btRigidBody::btRigidBodyConstructionInfo info(rb.isKinematic() ? 0.0f : rb.mass(), nullptr, b.shape, inertia);
    info.m_linearDamping = 0;  // drag is applied by the world, per second
    info.m_angularDamping = 0;
    info.m_linearSleepingThreshold = 0.1f;
    info.m_angularSleepingThreshold = 0.1f;
    info.m_startWorldTransform = rbPose * b.offset;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(static_cast<Handle*>(&b));
    b.bounds.valid = false;
    b.gyroscopic.off = false;  // a new Bullet body starts with its gyroscopic flag
    b.kinematic = rb.isKinematic();
    int flags = b.body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (b.kinematic) {
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        b.body->setActivationState(DISABLE_DEACTIVATION);
    }
    b.body->setCollisionFlags(flags);
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.layer = rb.gameObject().layer();
    b.version = rb.transform().version();
    _bt->world->addRigidBody(b.body.get(), kGroup, kMask);
    b.inWorld = true;
    b.dirty = false;

    ApplyGravity(rb);
    ApplyConstraints(rb);
    ApplyKind(rb);
    if (!b.kinematic) {
        b.body->setLinearVelocity(ToBt(velocity) * b.body->getLinearFactor());
        b.body->setAngularVelocity(ToBt(angular) * b.body->getAngularFactor());
        if (rb._pendingForce != Vector3(0)) b.body->applyCentralForce(ToBt(rb._pendingForce));
        if (rb._pendingTorque != Vector3(0)) b.body->applyTorque(ToBt(rb._pendingTorque));
        if (wasSleeping || rb._sleepRequested) b.body->forceActivationState(ISLAND_SLEEPING);
    }
    rb._pendingForce = rb._pendingTorque = Vector3(0);
    rb._sleepRequested = false;
}

void World::RemoveBody(BodyProxy& b) {
    if (b.body && b.inWorld) {
        WakeTouching(b.body.get());
        _bt->world->removeRigidBody(b.body.get());
    }
    b.inWorld = false;
    b.body.reset();
    b.dirty = true;
}

void World::Refilter(btCollisionObject* obj) {
    // Pairs are filtered when they are made: taking the object out and back makes them again.
    if (auto* body = btRigidBody::upcast(obj)) {
        _bt->world->removeRigidBody(body);
        _bt->world->addRigidBody(body, kGroup, kMask);
        if (!body->isStaticOrKinematicObject()) body->activate(true);
    } else {
        _bt->world->removeCollisionObject(obj);
        _bt->world->addCollisionObject(obj, kGroup, kMask);
    }
}

ColliderProxy* World::Resolve(const btCollisionObject* obj, int childIndex) {
    auto* h = static_cast<Handle*>(obj->getUserPointer());
    if (!h) return nullptr;
    if (!h->isBody) return static_cast<ColliderProxy*>(h);
    auto* b = static_cast<BodyProxy*>(h);
    if (b->solids.empty()) return nullptr;
    if (!b->compound) return b->solids[0];
    if (childIndex < 0 || childIndex >= static_cast<int>(b->solids.size())) return nullptr;
    return b->solids[static_cast<std::size_t>(childIndex)];
}

bool World::ShouldPair(const Handle* h0, const Handle* h1) const {
    if (!h0 || !h1) return false;
    struct Info {
        const BodyProxy* body;
        const ColliderProxy* single;
        int layer;
        bool trigger, dynamic, empty;
    };
    auto describe = [](const Handle* h) {
        if (h->isBody) {
            auto* b = static_cast<const BodyProxy*>(h);
            return Info{b, b->solids.size() == 1 ? b->solids[0] : nullptr, b->layer, false, !b->kinematic,
                        b->solids.empty()};
        }
        auto* c = static_cast<const ColliderProxy*>(h);
        return Info{c->body, c, c->layer, c->trigger, c->body && !c->body->kinematic, false};
    };
    Info a = describe(h0), b = describe(h1);
    if (a.empty || b.empty) return false;
    if (a.body && a.body == b.body) return false;
    if (!a.body && !b.body) return false;  // two static colliders never meet
    if (!LayersCollide(a.layer, b.layer)) return false;
    if (a.single && b.single && PairIgnored(a.single->id, b.single->id)) return false;
    if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return false;  // kinematic and static do not push
    return true;
}

// ---- settings

void World::SetGravity(const Vector3& g) {
    _gravity = g;
    _bt->world->setGravity(ToBt(g));
    for (auto& b : _bodies)
        if (b->body) ApplyGravity(*b->rb);
}

void World::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Warning("IgnoreLayerCollision: layers {} and {} must be within 0..31", a, b);
        return;
    }
    auto set = [&](int x, int y) {
        if (ignore)
            _layerCollides[x] &= ~(1u << y);
        else
            _layerCollides[x] |= 1u << y;
    };
    set(a, b);
    set(b, a);
    _refilterAll = true;
}

bool World::PairIgnored(std::uint64_t a, std::uint64_t b) const {
    if (_ignored.empty()) return false;
    auto key = std::minmax(a, b);
    return std::binary_search(_ignored.begin(), _ignored.end(), std::pair<std::uint64_t, std::uint64_t>(key));
}

void World::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    auto key = std::pair<std::uint64_t, std::uint64_t>(std::minmax(a.instanceId(), b.instanceId()));
    auto it = std::lower_bound(_ignored.begin(), _ignored.end(), key);
    bool present = it != _ignored.end() && *it == key;
    if (ignore == present) return;
    if (ignore) {
        _ignored.insert(it, key);
        // A pair that touches now stops touching (with its Exit callbacks).
        for (Touch& t : _touches)
            if (!t.ended && ((t.a->collider == &a && t.b->collider == &b) || (t.a->collider == &b && t.b->collider == &a)))
                EndTouch(t);
        ColliderProxy* pa = a._proxy;
        ColliderProxy* pb = b._proxy;
        auto objectOf = [](ColliderProxy* p) -> btCollisionObject* {
            if (!p || !p->built) return nullptr;
            return p->ownObject() ? p->object.get() : (p->body ? p->body->body.get() : nullptr);
        };
        btCollisionObject* oa = objectOf(pa);
        btCollisionObject* ob = objectOf(pb);
        if (oa && ob && oa != ob && oa->getBroadphaseHandle() && ob->getBroadphaseHandle())
            _bt->world->getPairCache()->removeOverlappingPair(oa->getBroadphaseHandle(), ob->getBroadphaseHandle(),
                                                              _bt->world->getDispatcher());
    } else {
        _ignored.erase(it);
        if (ColliderProxy* pa = a._proxy; pa && pa->built) {
            btCollisionObject* o = pa->ownObject() ? pa->object.get() : (pa->body ? pa->body->body.get() : nullptr);
            if (o) Refilter(o);
        }
    }
}

}  // namespace engine::detail

namespace engine::detail {
DynamicsWorld& World::bullet() { return *_bt->world; }
}  // namespace engine::detail
