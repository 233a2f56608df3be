/*
 * Reduces weighted transforms to what a camera has to show: a centre with a radius, or half-sizes
 * along two view axes. ComputeFrame takes two passes, since distances can be measured only once
 * the weighted centre is known. Both measures scale a member's extent through Reach.
 */
#include "engine/camera/camera_target_group.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.hpp"

namespace engine {

void CameraTargetGroup::AddMember(Transform* target, float weight, float radius) {
    // A repeated target is ignored and keeps its first weight and radius.
    if (!target || FindMember(target) >= 0) return;
    targets.push_back({Ref<Transform>(target), weight, radius});
}

void CameraTargetGroup::RemoveMember(const Transform* target) {
    int i = FindMember(target);
    if (i >= 0) targets.erase(targets.begin() + i);
}

int CameraTargetGroup::FindMember(const Transform* target) const {
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (targets[i].target.get() == target && target) return static_cast<int>(i);
    return -1;
}

CameraTargetGroup::Frame CameraTargetGroup::ComputeFrame() const { return ComputeFrame(targets); }

CameraTargetGroup::Frame CameraTargetGroup::ComputeFrame(const std::vector<Target>& targets) {
    Frame f;
    float total = 0, heaviest = 0;
    Vector3 sum(0);
    for (const Target& t : targets) {
        const Transform* tr = t.target.get();
        // Written as a negation so that a NaN weight is skipped too and cannot spoil the sums.
        if (!tr || !(t.weight > 0)) continue;
        total += t.weight;
        heaviest = std::max(heaviest, t.weight);
        sum += tr->position() * t.weight;
    }
    // Without a positive weight there is no centre, so the frame stays empty even if a member is
    // marked keepInView.
    if (total <= 0) return f;
    f.empty = false;
    f.center = sum / total;
    for (const Target& t : targets) {
        const Transform* tr = t.target.get();
        if (!tr || !(t.weight > 0 || t.keepInView)) continue;
        // A member 10 away with radius 2 and half the top weight asks for (10 + 2) * 0.5 = 6.
        f.radius = std::max(f.radius, (Distance(tr->position(), f.center) + std::max(t.radius, 0.0f)) * Reach(t, heaviest));
    }
    return f;
}

float CameraTargetGroup::Reach(const Target& t, float heaviest) {
    // A member pulls the edge of the frame out in proportion to its share of the top weight.
    if (t.keepInView) return 1;
    return heaviest > 0 ? std::max(t.weight, 0.0f) / heaviest : 0;
}

Vector2 CameraTargetGroup::ExtentsAround(const Vector3& center, const Vector3& right, const Vector3& up) const {
    float heaviest = 0;
    for (const Target& t : targets)
        if (t.target && t.weight > 0) heaviest = std::max(heaviest, t.weight);
    Vector2 e(0);
    for (const Target& t : targets) {
        const Transform* tr = t.target.get();
        if (!tr || !(t.weight > 0 || t.keepInView)) continue;
        const float k = Reach(t, heaviest);
        const Vector3 d = tr->position() - center;
        const float r = std::max(t.radius, 0.0f);
        // The absolute value makes this a half-size: the farther side sets it for both.
        e.x = std::max(e.x, (std::fabs(glm::dot(d, right)) + r) * k);
        e.y = std::max(e.y, (std::fabs(glm::dot(d, up)) + r) * k);
    }
    return e;
}

}  // namespace engine
