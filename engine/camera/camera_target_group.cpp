#include "engine/camera/camera_target_group.hpp"

#include <algorithm>

#include "engine/core/transform.hpp"

namespace engine {

void CameraTargetGroup::AddMember(Transform* target, float weight, float radius) {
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
        if (!tr || !(t.weight > 0)) continue;
        total += t.weight;
        heaviest = std::max(heaviest, t.weight);
        sum += tr->position() * t.weight;
    }
    if (total <= 0) return f;
    f.empty = false;
    f.center = sum / total;
    for (const Target& t : targets) {
        const Transform* tr = t.target.get();
        if (!tr || !(t.weight > 0)) continue;
        // A member pulls the edge of the frame out in proportion to its share of the top weight.
        float k = t.weight / heaviest;
        f.radius = std::max(f.radius, (Distance(tr->position(), f.center) + std::max(t.radius, 0.0f)) * k);
    }
    return f;
}

}  // namespace engine
