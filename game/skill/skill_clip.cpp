#include "game/skill/skill_clip.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "game/progress/json_fields.hpp"

namespace gameplay {

float SkillClip::EventTime(std::string_view function) const {
    for (const ClipEvent& e : events)
        if (e.function == function) return e.time;
    return -1;
}

std::shared_ptr<const SkillClip> SkillClip::FromJson(const nlohmann::json& j, std::string_view source) {
    auto clip = std::make_shared<SkillClip>();
    if (j.is_string()) {
        // A bare name: a clip of the default length that fires at once and ends at its end.
        clip->name = j.get<std::string>();
        clip->events = {{0, kFire}, {clip->length, kEnd}};
        return clip;
    }
    if (!j.is_object()) {
        engine::Log::Warning("[skill] {}: skillAnimation is not a clip; using a plain one", source);
        clip->events = {{0, kFire}, {clip->length, kEnd}};
        return clip;
    }
    content::Read(j, "name", clip->name, source);
    content::Read(j, "length", clip->length, source);
    if (!(clip->length > 0) || clip->length > 10) {
        engine::Log::Warning("[skill] {}: clip length {} is out of range; using 0.6 s", source, clip->length);
        clip->length = 0.6f;
    }
    if (auto it = j.find("events"); it != j.end() && it->is_array()) {
        for (const auto& e : *it) {
            ClipEvent ev;
            content::Read(e, "time", ev.time, source);
            content::Read(e, "function", ev.function, source);
            if (ev.function.empty()) continue;
            ev.time = std::clamp(ev.time, 0.0f, clip->length);
            clip->events.push_back(ev);
        }
    }
    std::sort(clip->events.begin(), clip->events.end(),
              [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    if (clip->EventTime(kFire) < 0) engine::Log::Warning("[skill] {}: clip {} never fires the skill", source, clip->name);
    return clip;
}

}  // namespace gameplay
