// Contacts into touching pairs, touching pairs into Enter/Stay/Exit callbacks.
//
// After each step the world lists every pair of colliders that touch (Bullet's manifolds plus
// what continuous kinematic colliders swept through), sorted by the order the colliders joined the
// world, and compares it with the list of the step before: new pairs get Enter, kept pairs Stay,
// lost pairs Exit. A collider that leaves the world (disabled, deactivated, destroyed) ends its
// pairs at once with Exit, so every Enter is followed by exactly one Exit.
#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/physics/detail/bullet_convert.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/detail/world.hpp"

namespace engine::detail {
namespace {

// Solid colliders count as touching a little before they overlap, as Bullet keeps resting contacts
// at about this distance; trigger volumes only when they overlap.
constexpr float kContactOffset = 0.01f;

}  // namespace

void World::Gather() {
    const bool anyIgnored = !_ignored.empty();
    auto keep = [&](ColliderProxy* a, ColliderProxy* b, bool trigger) {
        // Bullet pairs whole bodies; the matrix, the ignored pairs and the rule that kinematic and
        // static colliders do not collide are applied again per collider for bodies of several.
        if (!a || !b || a == b || !a->alive || !b->alive) return false;
        if (!LayersCollide(a->layer, b->layer)) return false;
        if (anyIgnored && PairIgnored(a->id, b->id)) return false;
        if (!trigger && !(a->body && !a->body->kinematic) && !(b->body && !b->body->kinematic)) return false;
        if (a->body && a->body == b->body) return false;
        return true;
    };
    auto push = [&](ColliderProxy* a, ColliderProxy* b, bool trigger, Vector3 point, Vector3 normal, float sep,
                    Vector3 impulse) {
        if (a->serial > b->serial) {
            std::swap(a, b);
            normal = -normal;
            impulse = -impulse;
        }
        _contacts.push_back({a, b, trigger, static_cast<int>(_contacts.size()), point, normal, sep, impulse});
    };

    btDispatcher* d = bullet().getDispatcher();
    for (int i = 0, n = d->getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* m = d->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        for (int k = 0; k < count; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            ColliderProxy* a = Resolve(m->getBody0(), pt.m_index0);
            ColliderProxy* b = Resolve(m->getBody1(), pt.m_index1);
            if (!a || !b) continue;
            const bool trigger = a->trigger || b->trigger;
            if (pt.getDistance() > (trigger ? 0.0f : kContactOffset)) continue;
            if (!keep(a, b, trigger)) continue;
            // Bullet's normal points from body 1 to body 0, that is towards a.
            Vector3 normal = ToGlm(pt.m_normalWorldOnB);
            Vector3 point = ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            push(a, b, trigger, point, normal, pt.getDistance(), normal * pt.getAppliedImpulse());
        }
    }
    for (const SweptHit& s : _swept) {
        const bool trigger = s.self->trigger || s.other->trigger;
        if (!keep(s.self, s.other, trigger)) continue;
        push(s.self, s.other, trigger, s.point, s.normal, 0.0f, Vector3(0));
    }

    std::sort(_contacts.begin(), _contacts.end(), [](const Contact& x, const Contact& y) {
        if (x.a->serial != y.a->serial) return x.a->serial < y.a->serial;
        if (x.b->serial != y.b->serial) return x.b->serial < y.b->serial;
        return x.order < y.order;
    });
    _gathered.clear();
    for (int i = 0, n = static_cast<int>(_contacts.size()); i < n;) {
        const Contact& first = _contacts[static_cast<std::size_t>(i)];
        Touch t;
        t.a = first.a;
        t.b = first.b;
        t.sa = first.a->serial;
        t.sb = first.b->serial;
        t.trigger = first.trigger;
        t.firstContact = i;
        while (i < n && _contacts[static_cast<std::size_t>(i)].a == t.a && _contacts[static_cast<std::size_t>(i)].b == t.b) {
            t.impulse += _contacts[static_cast<std::size_t>(i)].impulse;
            ++i;
        }
        t.contactCount = i - t.firstContact;
        Vector3 va = t.a->body ? t.a->body->velocityBefore : Vector3(0);
        Vector3 vb = t.b->body ? t.b->body->velocityBefore : Vector3(0);
        t.relativeVelocity = va - vb;
        _gathered.push_back(t);
    }
}

void World::Merge() {
    _events.clear();
    _exits.clear();
    auto less = [](const Touch& x, const Touch& y) { return x.sa != y.sa ? x.sa < y.sa : x.sb < y.sb; };
    std::size_t i = 0, j = 0;
    while (i < _touches.size() || j < _gathered.size()) {
        if (j == _gathered.size() || (i < _touches.size() && less(_touches[i], _gathered[j]))) {
            if (!_touches[i].ended) {
                _exits.push_back(_touches[i]);
                _events.push_back({EventKind::Exit, static_cast<int>(_exits.size() - 1)});
            }
            ++i;
        } else if (i == _touches.size() || less(_gathered[j], _touches[i])) {
            _events.push_back({EventKind::Enter, static_cast<int>(j)});
            ++j;
        } else {
            if (_touches[i].ended) {
                _events.push_back({EventKind::Enter, static_cast<int>(j)});
            } else {
                _gathered[j].enteredA = _touches[i].enteredA;
                _gathered[j].enteredB = _touches[i].enteredB;
                _events.push_back({EventKind::Stay, static_cast<int>(j)});
            }
            ++i;
            ++j;
        }
    }
    std::swap(_touches, _gathered);
    // Nothing refers to the proxies of colliders and bodies that left before this step any more;
    // those with a parked object wait for their collider to come back.
    Recycle();
}

void World::Dispatch() {
    _dispatching = true;
    for (std::size_t e = 0; e < _events.size(); ++e) {
        const Event ev = _events[e];
        if (ev.kind == EventKind::Exit) {
            Touch& x = _exits[static_cast<std::size_t>(ev.index)];
            if (!x.ended) EndTouch(x);
            continue;
        }
        Touch& t = _touches[static_cast<std::size_t>(ev.index)];
        if (t.ended) continue;
        if (ev.kind == EventKind::Enter) t.enteredA = true;
        DeliverTouch(t, ev.kind, true);
        if (t.ended) continue;
        if (ev.kind == EventKind::Enter) t.enteredB = true;
        DeliverTouch(t, ev.kind, false);
    }
    _dispatching = false;
}

namespace {
bool Handles(const Component& c, bool trigger) {
    return trigger ? c.handlesTriggerMessages() : c.handlesCollisionMessages();
}
}  // namespace

void World::DeliverTouch(Touch& t, EventKind kind, bool sideA) {
    ColliderProxy* self = sideA ? t.a : t.b;
    ColliderProxy* other = sideA ? t.b : t.a;
    using CB = PhysicsWorld::Callback;
    CB cb = t.trigger ? (kind == EventKind::Enter ? CB::TriggerEnter : CB::TriggerStay)
                      : (kind == EventKind::Enter ? CB::CollisionEnter : CB::CollisionStay);
    // Most pairs touch objects none of whose components listen; the collision is only put
    // together for the first one that does.
    Collision col;
    bool built = t.trigger;
    auto build = [&] {
        built = true;
        col.collider = other->collider;
        col.rigidbody = other->body ? other->body->rb : nullptr;
        col.thisCollider = self->collider;
        col.relativeVelocity = sideA ? t.relativeVelocity : -t.relativeVelocity;
        col.impulse = sideA ? t.impulse : -t.impulse;
        _points.clear();
        for (int k = 0; k < t.contactCount; ++k) {
            const Contact& c = _contacts[static_cast<std::size_t>(t.firstContact + k)];
            _points.push_back({c.point, sideA ? c.normal : -c.normal, c.separation, self->collider, other->collider});
        }
        col.contacts = std::span<const ContactPoint>(_points.data(), _points.size());
    };
    GameObject& own = (*self->owner);
    GameObject* bodyObject = self->body ? &(*self->body->owner) : nullptr;
    for (GameObject* go : {&own, bodyObject == &own ? nullptr : bodyObject}) {
        if (!go) continue;
        auto& comps = go->components();
        for (std::size_t i = 0; i < comps.size(); ++i) {
            if (t.ended) return;
            Component* c = comps[i].get();
            if (!Handles(*c, t.trigger) || !c->alive() || !c->isActiveAndEnabled()) continue;
            if (!built) build();
            PhysicsWorld::Send(*c, cb, *other->collider, t.trigger ? nullptr : &col);
        }
    }
}

void World::SendExit(ColliderProxy* self, ColliderProxy* other, bool trigger) {
    using CB = PhysicsWorld::Callback;
    Collision col;
    col.collider = other->collider;
    col.rigidbody = other->body ? other->body->rb : nullptr;
    col.thisCollider = self->collider;
    GameObject& own = (*self->owner);
    GameObject* bodyObject = self->body ? &(*self->body->owner) : nullptr;
    for (GameObject* go : {&own, bodyObject == &own ? nullptr : bodyObject}) {
        if (!go || go->destroyRequested()) continue;
        auto& comps = go->components();
        for (std::size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            if (!Handles(*c, trigger) || !c->alive() || c->destroyRequested() || !c->isActiveAndEnabled()) continue;
            PhysicsWorld::Send(*c, trigger ? CB::TriggerExit : CB::CollisionExit, *other->collider,
                               trigger ? nullptr : &col);
        }
    }
}

void World::EndTouch(Touch& t) {
    t.ended = true;
    if (t.enteredA) SendExit(t.a, t.b, t.trigger);
    if (t.enteredB) SendExit(t.b, t.a, t.trigger);
}

void World::EndTouches(ColliderProxy& c) {
    // Index loops: the callbacks may end more pairs, but never add any.
    for (std::size_t i = 0; i < _touches.size(); ++i)
        if (Touch& t = _touches[i]; !t.ended && (t.a == &c || t.b == &c)) EndTouch(t);
    if (_dispatching)
        for (std::size_t i = 0; i < _exits.size(); ++i)
            if (Touch& t = _exits[i]; !t.ended && (t.a == &c || t.b == &c)) EndTouch(t);
}

int World::touchingPairCount() const {
    return static_cast<int>(std::count_if(_touches.begin(), _touches.end(), [](const Touch& t) { return !t.ended; }));
}

}  // namespace engine::detail
