/*
 * Answers the opponent's questions about the arena with physics queries that start from a probe
 * attached to the fighter. Most results pass through small member arrays that the next query
 * overwrites, and their size limits how many hits are considered. The searches hand back
 * transforms they do not own, or null when nothing fits.
 */
#include "game/ai/ai_field_of_view.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "game/fighter/player.hpp"

namespace gameplay {

using engine::Vector3;

AIFieldOfView& AIFieldOfView::Create(Player& fighter) {
    engine::GameObject& probe = engine::GameObject::Create(kObjectName, &fighter.transform());
    probe.transform().SetLocalPosition(Vector3(0, kHeight, 0));
    auto& view = probe.AddComponent<AIFieldOfView>();
    // FindTargetPlayer needs this to leave out its own fighter; without it, it logs a warning and
    // finds nobody.
    view.self = &fighter;
    view.color = fighter.color;
    return view;
}

engine::Transform* AIFieldOfView::FindTargetPlayer(float radius) { return FindTargetPlayer(radius, nullptr, nullptr); }

engine::Transform* AIFieldOfView::FindTargetPlayer(float radius, const engine::Transform* skipA,
                                                   const engine::Transform* skipB) {
    viewRadious = radius;
    Player* me = self.get();
    if (!me) {
        engine::Log::Warning("not set self player yet");
        return nullptr;
    }
    int n = engine::Physics::OverlapSphereNonAlloc(transform().position(), radius, _found, kFightersMask);
    for (int i = 0; i < n; ++i) {
        engine::GameObject& g = _found[static_cast<std::size_t>(i)]->gameObject();
        if (&g == &me->gameObject() || &g.transform() == skipA || &g.transform() == skipB) continue;
        // Takes the first match in the order the query gives, without comparing distances.
        return &g.transform();
    }
    return nullptr;
}

engine::Transform* AIFieldOfView::FindClosedStand(float radius, std::string_view tag) {
    viewRadious = radius;
    Vector3 at = transform().position();
    int n = engine::Physics::OverlapSphereNonAlloc(at, radius, _found, kStandMask);
    engine::Transform* best = nullptr;
    float bestDist = 100;
    for (int i = 0; i < n; ++i) {
        engine::Collider* c = _found[static_cast<std::size_t>(i)];
        if (!tag.empty() && !c->CompareTag(tag)) continue;
        float d = engine::Distance(c->transform().position(), at);
        // Distances run to the pivot, not the surface. On a tie the later piece wins, and a pivot
        // more than 100 units away is passed over.
        if (d <= bestDist) {
            bestDist = d;
            best = &c->transform();
        }
    }
    return best;
}

engine::Transform* AIFieldOfView::FindStandToward(float radius, Vector3 point) {
    // Uses its own array of eight, so more pieces are compared here than the three that _found
    // holds.
    int n = engine::Physics::OverlapSphereNonAlloc(transform().position(), radius, _stands, kStandMask);
    engine::Transform* best = nullptr;
    float bestDist = 0;
    for (int i = 0; i < n; ++i) {
        engine::Transform& t = _stands[static_cast<std::size_t>(i)]->transform();
        float d = engine::Distance(t.position(), point);
        if (!best || d < bestDist) {
            bestDist = d;
            best = &t;
        }
    }
    return best;
}

bool AIFieldOfView::HasStandBellow(float length) {
    // The ray starts half a unit above the fighter's origin, so a length of 50 reaches 49.5 below
    // it.
    return engine::Physics::Raycast(transform().position(), engine::vec3::down, length, kStandMask);
}

bool AIFieldOfView::IsUnderTheGround(float length) {
    // Platforms share the ground's layer, so several hits are collected and searched for the tag:
    // a platform overhead does not count as the ground.
    int n = engine::Physics::RaycastNonAlloc(transform().position(), engine::vec3::up, _hits, length, kGroundMask);
    for (int i = 0; i < n; ++i)
        if (_hits[static_cast<std::size_t>(i)].collider->CompareTag("Ground")) return true;
    return false;
}

bool AIFieldOfView::IsPathBlocked(Vector3 to, engine::RaycastHit& blocker) {
    const Vector3 from = transform().position();
    const Vector3 d = to - from;
    const float length = engine::Magnitude(d);
    // So short a path counts as clear, which also keeps the division below away from zero.
    if (length < 0.3f) return false;
    const Vector3 dir = d / length;
    constexpr auto kSolidOnly = engine::QueryTriggerInteraction::Ignore;
    if (!engine::Physics::SphereCast(from, kBodyRadius, dir, blocker, length, kStandMask, kSolidOnly)) return false;
    // A body already touching a wall (hanging, pressed to a slab) is judged by its centre line.
    if (blocker.distance <= 0 && !engine::Physics::Raycast(from, dir, blocker, length, kStandMask, kSolidOnly))
        return false;
    // On a path of 5 units a hit at 4.8 counts as arriving, and one at 4.7 as blocked.
    return blocker.distance < length - 0.25f;
}

std::vector<engine::Collider*> AIFieldOfView::FindTargets() {
    std::array<engine::Collider*, 16> found{};
    // The radius is the one left by the last FindTargetPlayer or FindClosedStand call, or 6 before
    // any. The sphere sits one unit above the probe.
    int n = engine::Physics::OverlapSphereNonAlloc(transform().position() + engine::vec3::up, viewRadious, found);
    return {found.begin(), found.begin() + n};
}

}  // namespace gameplay
