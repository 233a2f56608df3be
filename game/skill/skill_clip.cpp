/*
 * Builds a SkillClip from a template's JSON, which may be a bare name, an object or something
 * unusable; each case yields a clip. For an object the length is settled first, then the events
 * are clamped to it and sorted, and last comes the pose. The pose is made from the template's own
 * curves when they can be read, and otherwise from a stretched copy of the shared one.
 */
#include "game/skill/skill_clip.hpp"

#include <algorithm>

#include "engine/anim/animation_clip.hpp"
#include "engine/core/log.hpp"
#include "game/progress/json_fields.hpp"

namespace gameplay {
namespace {

// The shared skill pose stretched to `length`, without its events.
std::shared_ptr<engine::AnimationClip> SharedPose(const std::string& name, float length) {
    std::shared_ptr<engine::AnimationClip> shared = engine::AnimationClip::Load(SkillClip::kSharedPose);
    if (!shared) return nullptr;
    // The loaded clip may be in use elsewhere, so the stretching is done on a copy.
    auto pose = std::make_shared<engine::AnimationClip>(*shared);
    pose->events.clear();
    // Key times scale with the length: a shared pose of 1.2 s stretched to 0.6 s gives k = 0.5,
    // and a key at 0.8 moves to 0.4. A shared length of 0 keeps the times and avoids a division by
    // zero.
    const float k = shared->length > 0 ? length / shared->length : 1;
    for (engine::BoneCurves& b : pose->bones)
        for (engine::Vector3Curve* c : {&b.position, &b.rotation, &b.scale})
            for (engine::Vector3Key& key : c->keys) key.time *= k;
    pose->length = length;
    if (!name.empty()) pose->name = name;
    return pose;
}

std::shared_ptr<engine::AnimationClip> PoseFromCurves(const nlohmann::json& curves, const SkillClip& clip,
                                                      std::string_view source) {
    nlohmann::json bones = nlohmann::json::object();
    // The template lists bare rotation keys per bone, while the clip format wants them under
    // "rotation", so "Arm_R": keys becomes "Arm_R": {"rotation": keys}.
    for (const auto& [bone, keys] : curves.items()) bones[bone] = {{"rotation", keys}};
    nlohmann::json j = {{"name", clip.name}, {"length", clip.length}, {"loop", false},
                        {"interpolation", "smooth"}, {"bones", bones}};
    std::string error;
    std::shared_ptr<engine::AnimationClip> pose = engine::AnimationClip::FromJson(j, &error);
    if (!pose) engine::Log::Warning("[skill] {}: the clip's curves are not a pose ({}); using the shared one", source, error);
    return pose;
}
}  // namespace

float SkillClip::EventTime(std::string_view function) const {
    for (const ClipEvent& e : events)
        if (e.function == function) return e.time;
    // No real event can have this time, since FromJson clamps times to 0 or later.
    return -1;
}

std::shared_ptr<const SkillClip> SkillClip::FromJson(const nlohmann::json& j, std::string_view source) {
    auto clip = std::make_shared<SkillClip>();
    if (j.is_string()) {
        // A bare name: a clip of the default length that fires at once and ends at its end.
        clip->name = j.get<std::string>();
        clip->events = {{0, kFire}, {clip->length, kEnd}};
        clip->pose = SharedPose(clip->name, clip->length);
        return clip;
    }
    if (!j.is_object()) {
        engine::Log::Warning("[skill] {}: skillAnimation is not a clip; using a plain one", source);
        clip->events = {{0, kFire}, {clip->length, kEnd}};
        clip->pose = SharedPose(clip->name, clip->length);
        return clip;
    }
    content::Read(j, "name", clip->name, source);
    content::Read(j, "length", clip->length, source);
    // Written as a negation so that NaN is caught as well; 10 itself is still accepted.
    if (!(clip->length > 0) || clip->length > 10) {
        engine::Log::Warning("[skill] {}: clip length {} is out of range; using 0.6 s", source, clip->length);
        clip->length = 0.6f;
    }
    // An object without events gets no default ones. Such a use ends by PlayerSkill's time-out.
    if (auto it = j.find("events"); it != j.end() && it->is_array()) {
        for (const auto& e : *it) {
            ClipEvent ev;
            content::Read(e, "time", ev.time, source);
            content::Read(e, "function", ev.function, source);
            if (ev.function.empty()) continue;
            // Needs the mended length: with 0.6 s, an event at 0.9 moves to 0.6 and one at -0.1 to
            // 0.
            ev.time = std::clamp(ev.time, 0.0f, clip->length);
            clip->events.push_back(ev);
        }
    }
    // PlayerSkill waits for the difference between neighbouring times, which would turn negative
    // in an unsorted list.
    std::sort(clip->events.begin(), clip->events.end(),
              [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    if (clip->EventTime(kFire) < 0) engine::Log::Warning("[skill] {}: clip {} never fires the skill", source, clip->name);
    if (auto it = j.find("curves"); it != j.end() && it->is_object() && !it->empty())
        clip->pose = PoseFromCurves(*it, *clip, source);
    // Reached with missing, empty or unreadable curves. The pose can still be null afterwards,
    // when the shared one doesn't load.
    if (!clip->pose) clip->pose = SharedPose(clip->name, clip->length);
    return clip;
}

}  // namespace gameplay
