// The step: transforms into Bullet, kinematic moves and sweeps, Bullet's step, bodies back into
// transforms. Contacts and callbacks follow in world_contacts.cpp.
#include <algorithm>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/physics/detail/bullet_convert.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/detail/world.hpp"

namespace engine::detail {
namespace {

bool SamePose(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-7f;
}

// Every collider a continuous kinematic collider passes through during one step.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const World* world;
    ColliderProxy* self;
    const Handle* selfHandle;
    const btCollisionObject* selfObject;
    std::vector<World::SweptHit>* out;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == selfObject) return false;
        return world->ShouldPair(selfHandle, static_cast<const Handle*>(o->getUserPointer()));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* other = World::Resolve(r.m_hitCollisionObject, child);
        if (other && other != self) out->push_back({self, other, ToGlm(r.m_hitPointLocal), ToGlm(r.m_hitNormalLocal)});
        return m_closestHitFraction;  // stays 1, so every hit along the path is reported
    }
};

}  // namespace

void World::Sync() {
    // Callbacks raised while syncing (Exit of a collider that changed body) may ask for a sync.
    if (_syncing) return;
    _syncing = true;
    if (!_syncAll && !_reattach && !_rehome && !_refilterAll)
        for (auto& b : _bodies)
            if (b->dirty) {
                _syncAll = true;  // a body to rebuild
                break;
            }
    if (!_syncAll && !_reattach && !_rehome && !_refilterAll) {
        // Only what moved since the last sync: the watched transforms list themselves. A collider
        // whose parent changed sends everything through the full pass below.
        Transform::TakeChanged(_changed);
        const bool reparented = Transform::TakeWatchedReparented();
        for (Transform* t : _changed) {
            t->version();  // read: the transform reports its next change again
            if (!reparented) continue;
            for (auto* h = static_cast<Handle*>(t->watchRecord()); h; h = h->nextOnTransform)
                if (!h->isBody && static_cast<ColliderProxy*>(h)->parent != t->parent()) _syncAll = true;
        }
        if (!_syncAll) {
            ++_syncPass;
            for (Transform* t : _changed) SyncChanged(*t);
            _syncing = false;
            return;
        }
    }
    SyncAll();
    _syncing = false;
}

void World::SyncChanged(Transform& t) {
    // A body is synced once a pass, however many of its parts moved: nothing in the pass moves
    // them again, so a second look would find nothing to do.
    auto sync = [this](BodyProxy& b) {
        if (b.dirty || b.syncedIn == _syncPass) return;
        b.syncedIn = _syncPass;
        SyncBody(b);
    };
    for (auto* h = static_cast<Handle*>(t.watchRecord()); h; h = h->nextOnTransform) {
        if (h->isBody) {
            sync(*static_cast<BodyProxy*>(h));
        } else {
            auto* p = static_cast<ColliderProxy*>(h);
            if (p->ownObject()) {
                if (p->built) SyncOwnObject(*p);
            } else if (p->body) {
                sync(*p->body);  // a solid collider that moved inside its body
            }
        }
    }
}

void World::SyncAll() {
    _syncAll = false;
    Transform::TakeChanged(_changed);
    Transform::TakeWatchedReparented();  // every parent is looked at below
    if (!_reattach)
        for (auto& c : _colliders)
            if (c->transform->parent() != c->parent) {
                _reattach = true;
                break;
            }
    if (_reattach || _rehome) Reattach(_reattach);
    for (auto& b : _bodies)
        if (b->dirty) BuildBody(*b);
    for (auto& c : _colliders)
        if (c->ownObject() && !c->built) BuildOwnObject(*c);
    if (_refilterAll) {
        _refilterAll = false;
        for (auto& b : _bodies)
            if (b->body && b->inWorld) Refilter(b->body.get());
        for (auto& c : _colliders)
            if (c->object && c->inWorld) Refilter(c->object.get());
    }
    for (auto& b : _bodies) SyncBody(*b);
    for (auto& c : _colliders)
        if (c->ownObject() && c->built) SyncOwnObject(*c);
    // Whatever the callbacks above moved, and any transform this pass did not read, goes to the
    // next sync, which reads each once so that all of them report their next change again.
    for (auto& b : _bodies) b->transform->NotifyWatchers();
    for (auto& c : _colliders) c->transform->NotifyWatchers();
}

void World::SyncBody(BodyProxy& b) {
    if (!b.body) return;
    Transform& t = *b.transform;
    if (int layer = b.owner->layer(); layer != b.layer) {
        b.layer = layer;
        Refilter(b.body.get());
    }
    // Solid colliders: a new size or scale rebuilds the body; a child collider that moved
    // relative to the body moves inside it.
    bool rebuild = false;
    btTransform rbInv = btTransform::getIdentity();
    bool haveInv = false;
    for (ColliderProxy* c : b.solids) {
        Transform& ct = (*c->transform);
        c->layer = (*c->owner).layer();
        if (ct.version() == c->version) continue;
        c->version = ct.version();
        if (ShapeOf(*c) != c->shape) {
            rebuild = true;
            continue;
        }
        if (!haveInv) {
            rbInv = RigidbodyPose(b).inverse();
            haveInv = true;
        }
        btTransform local = rbInv * ColliderPose(*c);
        if (SamePose(local, c->local)) continue;
        c->local = local;
        if (b.compound)
            b.compound->updateChildTransform(c->child, local, true);
        else
            b.SetOffset(local);
        b.version = 0;  // re-place the body below
    }
    if (rebuild) {
        BuildBody(b);
        return;
    }
    if (t.version() == b.version) return;
    btTransform pose = RigidbodyPose(b) * b.offset;
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    if (!b.kinematic) b.body->activate(true);
    PlaceBounds(b.body.get());
    b.version = t.version();
}

void World::SyncOwnObject(ColliderProxy& c) {
    if (int layer = (*c.owner).layer(); layer != c.layer) {
        c.layer = layer;
        Refilter(c.object.get());
    }
    Transform& t = (*c.transform);
    if (t.version() == c.version) return;
    c.version = t.version();
    ColliderShape shape = ShapeOf(c);
    bool reshaped = shape != c.shape;
    if (reshaped) {
        auto old = std::move(c.btShape);
        c.shape = shape;
        c.btShape = MakeShape(shape);
        c.object->setCollisionShape(c.btShape.get());
        c.bounds.valid = false;
    }
    c.object->setWorldTransform(ColliderPose(c));
    PlaceBounds(c.object.get());
    if (reshaped) Refilter(c.object.get());  // the pairs' algorithms were made for the old shape
    if (!c.body && !c.trigger) _moved.push_back(&c);
}

void World::ListTriggers() {
    _triggersListed = true;
    for (auto& b : _bodies) b->firstTrigger = nullptr;
    // Backwards, each put first, so that every body's list is in the world's order.
    for (auto it = _colliders.rbegin(); it != _colliders.rend(); ++it)
        if (ColliderProxy* c = it->get(); c->body && c->ownObject()) {
            c->nextTrigger = c->body->firstTrigger;
            c->body->firstTrigger = c;
        }
}

void World::PlaceBounds(btCollisionObject* obj) {
    // Bullet's step places the bounds of every awake object itself before it looks for pairs, and
    // only the step reads them: placing them here too would do that work twice.
    if (!obj->isActive()) bullet().UpdateBounds(obj);
}

void World::MoveAttachedTriggers(BodyProxy& b, const btTransform& rbPose, bool beforeStep) {
    if (!_triggersListed) ListTriggers();
    btTransform rbInv = RigidbodyPose(b).inverse();
    for (ColliderProxy* c = b.firstTrigger; c; c = c->nextTrigger) {
        if (c->body != &b || !c->ownObject() || !c->object) continue;
        c->object->setWorldTransform(rbPose * (rbInv * ColliderPose(*c)));
        if (beforeStep)
            PlaceBounds(c->object.get());
        else
            bullet().UpdateBounds(c->object.get());  // the continuous sweeps read them next
    }
}

void World::PrepareBodies(float dt) {
    if (!_moved.empty()) {
        // Bodies asleep on a static collider that code moved must notice it is gone.
        btDispatcher* d = bullet().getDispatcher();
        for (int i = 0, n = d->getNumManifolds(); i < n; ++i) {
            btPersistentManifold* m = d->getManifoldByIndexInternal(i);
            for (ColliderProxy* c : _moved) {
                const btCollisionObject* o = c->object.get();
                const btCollisionObject* other = m->getBody0() == o ? m->getBody1() : m->getBody1() == o ? m->getBody0() : nullptr;
                if (other && !other->isStaticOrKinematicObject()) const_cast<btCollisionObject*>(other)->activate(true);
            }
        }
        _moved.clear();
    }
    bool kinematicMoves = false;
    for (auto& bp : _bodies) {
        BodyProxy& b = *bp;
        b.moveVelocity = Vector3(0);
        b.carryVelocity = Vector3(0);
        if (!b.body || !b.inWorld || !(b.hasMovePosition || b.hasMoveRotation)) continue;
        btRigidBody* body = b.body.get();
        btTransform current = body->getWorldTransform() * b.offsetInverse;
        btTransform target(b.hasMoveRotation ? ToBt(b.moveRotation) : current.getRotation(),
                           b.hasMovePosition ? ToBt(b.movePosition) : current.getOrigin());
        if (b.kinematic) {
            // Bullet places a kinematic body where it will be and pushes with the velocity of the
            // move, one step ahead of the dynamic bodies it meets. Instead it stays where it is for
            // the step, with that velocity (Bullet derives it from the interpolation pose), like a
            // dynamic body would, and jumps to the target after the step.
            btTransform start = current * b.offset;
            btTransform end = target * b.offset;
            const btQuaternion turn = end.getRotation() * start.getRotation().inverse();
            btTransform before(turn.inverse() * start.getRotation(),
                               start.getOrigin() - (end.getOrigin() - start.getOrigin()));
            body->setWorldTransform(start);
            body->setInterpolationWorldTransform(before);
            b.moveVelocity = ToGlm(target.getOrigin() - current.getOrigin()) / dt;
            b.moveTarget = end;
            kinematicMoves = true;
        } else {
            btTransform pose = target * b.offset;
            body->setWorldTransform(pose);
            body->setInterpolationWorldTransform(pose);
            body->activate(true);
            PlaceBounds(body);
            MoveAttachedTriggers(b, target, true);
        }
    }
    for (auto& bp : _bodies) {
        BodyProxy& b = *bp;
        if (!b.body || !b.inWorld || b.kinematic) continue;
        btRigidBody* body = b.body.get();
        Rigidbody& rb = *b.rb;
        if (body->isActive()) {
            if (rb.drag() > 0) body->setLinearVelocity(body->getLinearVelocity() * (1.0f / (1.0f + rb.drag() * dt)));
            if (rb.angularDrag() > 0)
                body->setAngularVelocity(body->getAngularVelocity() * (1.0f / (1.0f + rb.angularDrag() * dt)));
        }
        b.velocityBefore = ToGlm(body->getLinearVelocity());
        if (kinematicMoves) {
            // A body parented to a kinematic platform that moves this step rides along: for the
            // step it also has the platform's velocity, so it keeps its place on the platform
            // instead of being dragged by friction, and its own velocity stays relative to it.
            for (Transform* t = rb.transform().parent(); t; t = t->parent()) {
                BodyProxy* carrier = BodyOn(*t);
                if (!carrier) continue;
                if (carrier->kinematic) b.carryVelocity = carrier->moveVelocity;
                break;
            }
            if (b.carryVelocity != Vector3(0)) {
                body->setLinearVelocity(body->getLinearVelocity() + ToBt(b.carryVelocity) * body->getLinearFactor());
                body->activate(true);
            }
        }
    }
    for (auto& bp : _bodies)
        if (bp->kinematic && bp->body) bp->velocityBefore = bp->moveVelocity;
}

bool World::Sweeps(const ColliderProxy& c) {
    const BodyProxy* b = c.body;
    return c.built && b && b->body && b->kinematic && b->rb->continuous();
}

void World::FinishKinematicMoves() {
    // The continuous sweeps that follow read the bounds of what moved; without any, Bullet's next
    // step places them itself. One walk lists the sweeping colliders for them and forgets the last
    // pose of the others, so that a collider that sweeps again starts from where it is then.
    _sweepers.clear();
    for (auto& cp : _colliders) {
        if (Sweeps(*cp))
            _sweepers.push_back(cp.get());
        else
            cp->hasLastStepPose = false;
    }
    const bool sweeps = !_sweepers.empty();
    for (auto& bp : _bodies) {
        BodyProxy& b = *bp;
        if (!b.body || !b.inWorld || !b.kinematic || !(b.hasMovePosition || b.hasMoveRotation)) continue;
        b.body->setWorldTransform(b.moveTarget);
        b.body->setInterpolationWorldTransform(b.moveTarget);
        if (sweeps)
            bullet().UpdateBounds(b.body.get());
        else
            PlaceBounds(b.body.get());
        MoveAttachedTriggers(b, b.moveTarget * b.offsetInverse, !sweeps);
    }
}

void World::SweepContinuous() {
    for (ColliderProxy* cp : _sweepers) {
        ColliderProxy& c = *cp;
        BodyProxy* b = c.body;
        btTransform now;
        const btCollisionObject* selfObject;
        if (c.ownObject()) {
            now = c.object->getWorldTransform();
            selfObject = c.object.get();
        } else {
            now = b->body->getWorldTransform() * (b->offsetInverse * c.local);
            selfObject = b->body.get();
        }
        if (c.hasLastStepPose && (now.getOrigin() - c.lastStepPose.getOrigin()).length2() > 1e-10f) {
            SweepCallback cb;
            cb.world = this;
            cb.self = &c;
            cb.selfHandle = c.ownObject() ? static_cast<const Handle*>(&c) : static_cast<const Handle*>(b);
            cb.selfObject = selfObject;
            cb.out = &_swept;
            bullet().convexSweepTest(c.btShape.get(), c.lastStepPose, now, cb);
        }
        c.lastStepPose = now;
        c.hasLastStepPose = true;
    }
}

void World::WriteBack() {
    // Kinematic bodies first: a platform's move carries the transforms parented to it, and a
    // dynamic body standing on it must then write its own pose over that, not under it.
    for (int pass = 0; pass < 2; ++pass)
    for (auto& bp : _bodies) {
        BodyProxy& b = *bp;
        if (!b.body || !b.inWorld || b.kinematic != (pass == 0)) continue;
        Transform& t = (*b.transform);
        bool moved = b.hasMovePosition || b.hasMoveRotation;
        if (b.kinematic ? moved : (b.body->isActive() || moved)) {
            // A body at rest, or one whose move ended where the last one did, has the pose its
            // transform was given last time, and nothing has moved the transform since.
            const btTransform& pose = b.body->getWorldTransform();
            if (!b.written.valid || b.written.version != t.version() || !SameBits(b.written.pose, pose)) {
                btTransform rbPose = pose * b.offsetInverse;
                t.SetPositionAndRotation(ToGlm(rbPose.getOrigin()), ToGlm(rbPose.getRotation()));
                b.written.valid = true;
                b.written.version = t.version();
                b.written.pose = pose;
            }
            // Only Bullet's own step reads its broadphase, and that step places an awake body's
            // bounds itself before it looks.
            if (!b.kinematic) b.boundsBehind = true;
            b.version = t.version();
            for (ColliderProxy* c : b.solids)
                if (&(*c->transform) == &t) c->version = t.version();
        }
        b.hasMovePosition = b.hasMoveRotation = false;
    }
}

void World::Step(float dt) {
    ++_stepCount;
    _contacts.clear();
    _swept.clear();
    Sync();
    PrepareBodies(dt);
    // Bullet keeps contact points between steps and only drops one when the bodies drift apart
    // sideways; a trigger volume pushes nothing, so a point inside it can live on after the
    // shapes separate. Trigger pairs start each step empty and hold only what this step finds.
    btDispatcher* d = bullet().getDispatcher();
    for (int i = 0, n = d->getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = d->getManifoldByIndexInternal(i);
        if (!m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse()) m->clearManifold();
    }
    for (auto& b : _bodies)
        if (std::exchange(b->boundsBehind, false) && b->body && b->inWorld && !b->body->isActive())
            bullet().UpdateBounds(b->body.get());  // put to sleep since: Bullet would skip it
    // Exactly one internal step of dt: no accumulator, no interpolation, the same every run.
    if (_beforeBullet) _beforeBullet();
    bullet().stepSimulation(dt, 0, dt);
    if (_afterBullet) _afterBullet();
    for (auto& b : _bodies)
        if (b->carryVelocity != Vector3(0) && b->body)
            b->body->setLinearVelocity(b->body->getLinearVelocity() - ToBt(b->carryVelocity) * b->body->getLinearFactor());
    FinishKinematicMoves();
    SweepContinuous();
    WriteBack();
    Gather();
    Merge();
    Dispatch();
}

}  // namespace engine::detail
