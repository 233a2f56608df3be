#pragma once
// The user's animation while it uses a skill: its length (the use's time-out) and the two events
// it raises, "FireSkill" (the skill object appears) and "SkillEnd" (the use is over).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace gameplay {

struct SkillClip {
    struct ClipEvent {
        float time = 0;
        std::string function;
    };

    std::string name;
    float length = 0.6f;
    std::vector<ClipEvent> events;

    static constexpr const char* kFire = "FireSkill";
    static constexpr const char* kEnd = "SkillEnd";

    // The time of the first event calling `function`, or -1 when the clip has none.
    float EventTime(std::string_view function) const;

    // {"name": ..., "length": s, "events": [{"time": s, "function": "FireSkill"}, ...]}. A clip
    // without a length or with events past its end is mended with a warning naming `source`.
    static std::shared_ptr<const SkillClip> FromJson(const nlohmann::json& j, std::string_view source);
};

}  // namespace gameplay
