#pragma once
// CameraTargetGroup: a weighted set of transforms that a virtual camera frames as one. The frame
// is the members' weighted centre and a radius that takes in every member's sphere, each member
// counting in proportion to its weight against the heaviest: a member of weight 0 (or whose
// object is gone) does not move the frame at all, and a light one pulls it only a little.
// A member marked `keepInView` is taken in whole whatever its weight (a player's own fighter):
// it moves the centre only as its weight says, but the frame always reaches it.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {

class Transform;

class CameraTargetGroup final : public Component {
public:
    struct Target {
        Ref<Transform> target;
        float weight = 1;
        float radius = 1;
        bool keepInView = false;
    };
    struct Frame {
        Vector3 center{0};
        float radius = 0;
        bool empty = true;  // no member counts: a camera framing it stays where it is
    };

    std::vector<Target> targets;

    void AddMember(Transform* target, float weight, float radius);
    void RemoveMember(const Transform* target);
    int FindMember(const Transform* target) const;  // -1 when absent

    Frame ComputeFrame() const;
    static Frame ComputeFrame(const std::vector<Target>& targets);
    // How far the members reach from `center` along two view axes (a portrait view is taller
    // than wide, so a box frames it better than a sphere), each member scaled like the radius.
    Vector2 ExtentsAround(const Vector3& center, const Vector3& right, const Vector3& up) const;

private:
    static float Reach(const Target& t, float heaviest);
};

}  // namespace engine
