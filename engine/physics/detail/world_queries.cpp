// Ray casts, sphere casts and overlap spheres. They read no Bullet state: every registered
// collider's shape is placed by its transform as it is now, a box test against its bounds picks the
// candidates and exact shape geometry decides. So a query needs no sync, sees a collider that code
// moved or enabled a moment ago, and its results are ordered by distance (then by the order
// colliders joined the world), never by a tree.
#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/detail/world.hpp"

namespace engine::detail {
namespace {

// Nothing in a game world is farther than this.
constexpr float kLongest = 1e4f;
// Bounds grow by this much for the candidate test, so that rounding never drops a collider the
// exact test would hit (1 mm: far above float rounding within a few hundred metres of the origin).
constexpr float kSlack = 1e-3f;

bool Pass(const ColliderProxy& c, int mask, bool triggers) {
    return c.alive && (triggers || !c.isTrigger) && ((mask >> (c.queryLayer & 31)) & 1);
}

// A segment from `origin` along a unit direction for `length`, widened by `radius`, set up once
// per query: its own box rules most colliders out before the slab test does the rest.
struct Segment {
    Vector3 origin, inverse, lo, hi;
    float length, radius;
    Segment(const Vector3& o, const Vector3& d, float len, float r) : origin(o), length(len), radius(r) {
        for (int i = 0; i < 3; ++i) inverse[i] = d[i] == 0.0f ? 0.0f : 1.0f / d[i];
        const Vector3 end = o + d * len;
        lo = glm::min(o, end) - Vector3(r);
        hi = glm::max(o, end) + Vector3(r);
    }
    // Whether it meets the box from `min` to `max` grown by its radius.
    bool Meets(const Vector3& min, const Vector3& max) const {
        const Vector3 blo = min - Vector3(radius), bhi = max + Vector3(radius);
        if (hi.x < blo.x || hi.y < blo.y || hi.z < blo.z || lo.x > bhi.x || lo.y > bhi.y || lo.z > bhi.z) return false;
        float enter = 0.0f, leave = length;
        for (int i = 0; i < 3; ++i) {
            if (inverse[i] == 0.0f) {
                if (origin[i] < blo[i] || origin[i] > bhi[i]) return false;
                continue;
            }
            float t0 = (blo[i] - origin[i]) * inverse[i], t1 = (bhi[i] - origin[i]) * inverse[i];
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            if (enter > leave) return false;
        }
        return true;
    }
};

}  // namespace

void World::ReadLayers() {
    // A layer changes only through its object, which tells the watchers of its transform.
    if (const std::uint64_t notices = Transform::noticeCount(); notices != _layersReadAt) {
        _layersReadAt = notices;
        for (auto& c : _colliders) c->queryLayer = c->owner->layer();
    }
}

void World::CollectAlong(const Vector3& origin, const Vector3& direction, float length, float radius, int mask,
                         bool triggers) {
    _candidates.clear();
    ReadLayers();
    const Segment path(origin, direction, length, radius + kSlack);
    for (auto& cp : _colliders) {
        ColliderProxy& c = *cp;
        if (!Pass(c, mask, triggers)) continue;
        Placed(c);
        if (path.Meets(c.placedMin, c.placedMax)) _candidates.push_back(&c);
    }
}

void World::CollectNear(const Vector3& center, float radius, int mask, bool triggers) {
    _candidates.clear();
    ReadLayers();
    for (auto& cp : _colliders) {
        ColliderProxy& c = *cp;
        if (!Pass(c, mask, triggers)) continue;
        Placed(c);
        const Vector3 gap = glm::abs(center - c.placedBounds.center) - c.placedBounds.extents - Vector3(radius + kSlack);
        if (gap.x <= 0 && gap.y <= 0 && gap.z <= 0) _candidates.push_back(&c);
    }
}

static bool Hits(QueryTriggerInteraction q, bool global) {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && global);
}

int World::RaycastAll(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results, float maxDistance,
                      int mask, QueryTriggerInteraction triggers) {
    _queryHits.clear();
    Vector3 d = Normalized(direction);
    if (d == Vector3(0) || !(maxDistance > 0)) return 0;
    float length = std::min(maxDistance, kLongest);
    CollectAlong(origin, d, length, 0.0f, mask, Hits(triggers, queriesHitTriggers));
    for (ColliderProxy* c : _candidates) {
        float t;
        Vector3 n;
        if (Cast(c->placed, origin, d, 0.0f, length, t, n)) _queryHits.push_back({c, t, origin + d * t, n});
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
    Vector3 d = Normalized(direction);
    if (d == Vector3(0) || !(maxDistance >= 0)) return false;
    radius = std::max(radius, 0.0f);
    float length = std::min(maxDistance, kLongest);
    CollectAlong(origin, d, length, radius, mask, Hits(triggers, queriesHitTriggers));
    bool found = false;
    QueryHit best{nullptr, 0, Vector3(0), Vector3(0)};
    auto better = [&](float t, ColliderProxy* c) {
        return !found || t < best.distance || (t == best.distance && c->serial < best.c->serial);
    };
    for (ColliderProxy* c : _candidates) {
        const ShapeInstance& s = c->placed;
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
    _queryHits.clear();
    radius = std::max(radius, 0.0f);
    CollectNear(center, radius, mask, Hits(triggers, queriesHitTriggers));
    for (ColliderProxy* c : _candidates) {
        const ShapeInstance& s = c->placed;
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
