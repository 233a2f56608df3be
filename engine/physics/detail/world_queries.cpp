// Ray casts, sphere casts and overlap spheres: Bullet's broadphase finds the candidates, exact
// shape geometry decides. Results are ordered by distance (then by the order colliders joined the
// world), so they do not depend on the broadphase tree.
#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/physics/detail/bullet_convert.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/detail/world.hpp"

namespace engine::detail {
namespace {

// Bullet cannot walk an endless ray; nothing in a game world is farther than this.
constexpr float kLongest = 1e4f;

struct Filter {
    int mask;
    bool triggers;
    bool Pass(const ColliderProxy& c) const {
        if (!triggers && c.trigger) return false;
        return (mask >> ((*c.owner).layer() & 31)) & 1;
    }
};

template <class Base>
struct CandidateCollector : Base {
    Filter filter{};
    std::vector<ColliderProxy*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        auto* h = static_cast<const Handle*>(o->getUserPointer());
        if (!h) return true;
        if (h->isBody) {
            for (ColliderProxy* c : static_cast<const BodyProxy*>(h)->solids)
                if (c && c->alive && filter.Pass(*c)) out->push_back(c);
        } else if (auto* c = static_cast<ColliderProxy*>(const_cast<Handle*>(h)); c->alive && filter.Pass(*c)) {
            out->push_back(c);
        }
        return true;
    }
};

struct RayCollector : CandidateCollector<btBroadphaseRayCallback> {
    RayCollector(const btVector3& from, const btVector3& to) {
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = dir.dot(to - from);
    }
};

}  // namespace

static bool Hits(QueryTriggerInteraction q, bool global) {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && global);
}

int World::RaycastAll(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results, float maxDistance,
                      int mask, QueryTriggerInteraction triggers) {
    Sync();
    _queryHits.clear();
    Vector3 d = Normalized(direction);
    if (d == Vector3(0) || !(maxDistance > 0)) return 0;
    float length = std::min(maxDistance, kLongest);
    btVector3 from = ToBt(origin), to = ToBt(origin + d * length);
    _candidates.clear();
    RayCollector cb(from, to);
    cb.filter = {mask, Hits(triggers, queriesHitTriggers)};
    cb.out = &_candidates;
    bullet().getBroadphase()->rayTest(from, to, cb);
    for (ColliderProxy* c : _candidates) {
        float t;
        Vector3 n;
        if (Cast(Placed(*c), origin, d, 0.0f, length, t, n)) _queryHits.push_back({c, t, origin + d * t, n});
    }
    std::sort(_queryHits.begin(), _queryHits.end(), [](const QueryHit& a, const QueryHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.c->serial < b.c->serial;
    });
    int n = static_cast<int>(std::min(_queryHits.size(), results.size()));
    for (int i = 0; i < n; ++i) {
        const QueryHit& h = _queryHits[static_cast<std::size_t>(i)];
        results[static_cast<std::size_t>(i)] = RaycastHit{h.c->collider, h.point, h.normal, h.distance};
    }
    return n;
}

bool World::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance, int mask,
                    QueryTriggerInteraction triggers) {
    RaycastHit first;
    if (RaycastAll(origin, direction, std::span<RaycastHit>(&first, 1), maxDistance, mask, triggers) == 0) return false;
    if (hit) *hit = first;
    return true;
}

bool World::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit,
                       float maxDistance, int mask, QueryTriggerInteraction triggers) {
    Sync();
    Vector3 d = Normalized(direction);
    if (d == Vector3(0) || !(maxDistance >= 0)) return false;
    radius = std::max(radius, 0.0f);
    float length = std::min(maxDistance, kLongest);
    btVector3 from = ToBt(origin), to = ToBt(origin + d * length);
    _candidates.clear();
    RayCollector cb(from, to);
    cb.filter = {mask, Hits(triggers, queriesHitTriggers)};
    cb.out = &_candidates;
    btVector3 r(radius, radius, radius);
    bullet().getBroadphase()->rayTest(from, to, cb, -r, r);
    bool found = false;
    QueryHit best{nullptr, 0, Vector3(0), Vector3(0)};
    auto better = [&](float t, ColliderProxy* c) {
        return !found || t < best.distance || (t == best.distance && c->serial < best.c->serial);
    };
    for (ColliderProxy* c : _candidates) {
        ShapeInstance s = Placed(*c);
        if (OverlapsSphere(s, origin, radius)) {
            if (better(0.0f, c)) {
                best = {c, 0.0f, ClosestPoint(s, origin), -d};
                found = true;
            }
            continue;
        }
        float t;
        Vector3 n;
        if (Cast(s, origin, d, radius, length, t, n) && better(t, c)) {
            best = {c, t, origin + d * t - n * radius, n};
            found = true;
        }
    }
    if (found && hit) *hit = RaycastHit{best.c->collider, best.point, best.normal, best.distance};
    return found;
}

int World::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results, int mask,
                         QueryTriggerInteraction triggers) {
    Sync();
    _candidates.clear();
    _queryHits.clear();
    radius = std::max(radius, 0.0f);
    CandidateCollector<btBroadphaseAabbCallback> cb;
    cb.filter = {mask, Hits(triggers, queriesHitTriggers)};
    cb.out = &_candidates;
    btVector3 r(radius, radius, radius);
    bullet().getBroadphase()->aabbTest(ToBt(center) - r, ToBt(center) + r, cb);
    for (ColliderProxy* c : _candidates) {
        ShapeInstance s = Placed(*c);
        Vector3 p = ClosestPoint(s, center);
        float dist2 = SqrMagnitude(p - center);
        if (dist2 <= radius * radius) _queryHits.push_back({c, dist2, p, Vector3(0)});
    }
    std::sort(_queryHits.begin(), _queryHits.end(), [](const QueryHit& a, const QueryHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.c->serial < b.c->serial;
    });
    int n = static_cast<int>(std::min(_queryHits.size(), results.size()));
    for (int i = 0; i < n; ++i) results[static_cast<std::size_t>(i)] = _queryHits[static_cast<std::size_t>(i)].c->collider;
    return n;
}

}  // namespace engine::detail
