#pragma once
// The user's animation while it uses a skill: its length (the use's time-out), the two events
// it raises, "FireSkill" (the skill object appears) and "SkillEnd" (the use is over), and the
// pose the fighter's animator plays meanwhile. The skill slot plays the events at their times
// itself, so the pose carries none: the animator must not fire the skill a second time.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class AnimationClip;
}

namespace gameplay {

struct SkillClip {
    struct ClipEvent {
        float time = 0;
        std::string function;
    };

    std::string name;
    float length = 0.6f;
    std::vector<ClipEvent> events;
    // The bones' keys ("curves": {"Arm_R": [[t, [x, y, z]], ...]} are rotations) as a clip for the
    // character's "player_skill" slot; the shared skill pose when the template has no curves.
    std::shared_ptr<engine::AnimationClip> pose;

    static constexpr const char* kFire = "FireSkill";
    static constexpr const char* kEnd = "SkillEnd";
    static constexpr const char* kSharedPose = "anim/fighter_skill";

    // The time of the first event calling `function`, or -1 when the clip has none.
    float EventTime(std::string_view function) const;

    // {"name": ..., "length": s, "events": [{"time": s, "function": "FireSkill"}, ...],
    //  "curves": {...}}. A clip without a length or with events past its end is mended with a
    // warning naming `source`.
    static std::shared_ptr<const SkillClip> FromJson(const nlohmann::json& j, std::string_view source);
};

}  // namespace gameplay
