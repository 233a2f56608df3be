/*
 * Builds AnimationClip objects from JSON and evaluates their key curves. Load asks a shared cache
 * first, then reads the resource and hands it to FromJson, which fills the curves through
 * ReadCurve and ReadKey and sorts keys and events by time. Evaluate's binary search relies on that
 * order, so keys added by other code must be sorted before sampling. An unreadable key, bone or
 * event costs only itself and a warning, while a wrong overall shape gives null and a reason.
 */
#include "engine/anim/animation_clip.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/io/resources.hpp"

namespace engine {
namespace {
using nlohmann::json;

// Leaves out untouched on failure. Callers fill it with the value to fall back on first, so a bad
// name keeps linear for the clip, or the clip's choice for a bone.
bool ReadInterpolation(const json& j, Interpolation& out) {
    if (!j.is_string()) return false;
    const std::string s = j.get<std::string>();
    if (s == "linear") out = Interpolation::Linear;
    else if (s == "smooth") out = Interpolation::Smooth;
    else if (s == "step") out = Interpolation::Step;
    else return false;
    return true;
}

bool Finite(float v) { return std::isfinite(v); }

// [time, [x, y, z]] or, for rotations, [time, z].
bool ReadKey(const json& k, bool numberIsZ, Vector3Key& out) {
    // The pair test comes first, so k[0] and k[1] exist below. Negative and non-finite times are
    // refused, which keeps the later sort and the length taken from the last key meaningful.
    if (!k.is_array() || k.size() != 2 || !k[0].is_number()) return false;
    out.time = k[0].get<float>();
    if (!Finite(out.time) || out.time < 0) return false;
    const json& v = k[1];
    if (v.is_number() && numberIsZ) {
        out.value = {0, 0, v.get<float>()};
    } else if (v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number()) {
        out.value = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    } else {
        return false;
    }
    return Finite(out.value.x) && Finite(out.value.y) && Finite(out.value.z);
}

void ReadCurve(const json& bone, const char* field, bool numberIsZ, Interpolation interp, const std::string& where,
               Vector3Curve& curve) {
    // Set before the field is looked up, so a missing or malformed field still leaves a valid,
    // empty curve. Empty means the clip does not animate that part.
    curve.interpolation = interp;
    auto it = bone.find(field);
    if (it == bone.end()) return;
    if (!it->is_array()) {
        Log::Warning("anim: {} {} is not a list of keys; ignored", where, field);
        return;
    }
    for (const json& k : *it) {
        Vector3Key key;
        if (ReadKey(k, numberIsZ, key)) curve.keys.push_back(key);
        else Log::Warning("anim: {} {}: skipped an unreadable key {}", where, field, k.dump());
    }
    // Stable, so keys with equal times keep their file order. Two keys at 0.5 then make a jump:
    // the curve runs up to the first and goes on from the second.
    std::stable_sort(curve.keys.begin(), curve.keys.end(), [](const Vector3Key& a, const Vector3Key& b) { return a.time < b.time; });
}

// The transparent comparison lets Load look up a string_view without building a string.
std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> c;
    return c;
}
}  // namespace

// Holds the first value before the first key and the last value after the last one; an empty curve
// gives zero. Past those tests t lies strictly inside, so both neighbours exist. With keys at 0,
// 0.5 and 1, t = 0.75 gives lo = 0.5, hi = 1 and u = 0.5.
Vector3 Vector3Curve::Evaluate(float t) const {
    if (keys.empty()) return Vector3(0);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Vector3Key& k) { return v < k.time; });
    auto lo = hi - 1;
    float span = hi->time - lo->time;
    float u = span > 0 ? (t - lo->time) / span : 1.0f;
    switch (interpolation) {
        case Interpolation::Step: return lo->value;
        case Interpolation::Linear: return lo->value + (hi->value - lo->value) * u;
        case Interpolation::Smooth: {
            // Catmull-Rom through the neighbours, so a pose passes through every key with no corner.
            Vector3 p0 = lo == keys.begin() ? lo->value : (lo - 1)->value;
            // At either end of the curve the missing neighbour is replaced by the end key itself.
            Vector3 p3 = hi + 1 == keys.end() ? hi->value : (hi + 1)->value;
            Vector3 p1 = lo->value, p2 = hi->value;
            float u2 = u * u, u3 = u2 * u;
            return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                           (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
        }
    }
    return lo->value;
}

void AnimationClip::SortEvents() {
    std::stable_sort(events.begin(), events.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

// Returns null for three faults only: the root is no object, "bones" is no object, or "events" is
// no list. The name is read first because the warnings quote it, and the length before the events
// because their times are clamped to it.
std::shared_ptr<AnimationClip> AnimationClip::FromJson(const json& j, std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<AnimationClip> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (!j.is_object()) return fail("a clip is a JSON object");
    auto clip = std::make_shared<AnimationClip>();
    if (auto it = j.find("name"); it != j.end() && it->is_string()) clip->name = it->get<std::string>();
    if (auto it = j.find("loop"); it != j.end() && it->is_boolean()) clip->loop = it->get<bool>();
    Interpolation interp = Interpolation::Linear;
    if (auto it = j.find("interpolation"); it != j.end() && !ReadInterpolation(*it, interp))
        Log::Warning("anim: clip '{}': unknown interpolation {}; linear used", clip->name, it->dump());

    float lastKey = 0;
    if (auto it = j.find("bones"); it != j.end()) {
        if (!it->is_object()) return fail("\"bones\" must map bone names to curves");
        for (auto& [boneName, bone] : it->items()) {
            if (!bone.is_object()) {
                Log::Warning("anim: clip '{}': bone '{}' is not an object; ignored", clip->name, boneName);
                continue;
            }
            Interpolation bi = interp;
            if (auto bit = bone.find("interpolation"); bit != bone.end() && !ReadInterpolation(*bit, bi))
                Log::Warning("anim: clip '{}': bone '{}': unknown interpolation; the clip's used", clip->name, boneName);
            BoneCurves bc;
            bc.bone = boneName;
            std::string where = "clip '" + clip->name + "' bone '" + boneName + "'";
            ReadCurve(bone, "position", false, bi, where, bc.position);
            ReadCurve(bone, "rotation", true, bi, where, bc.rotation);
            ReadCurve(bone, "scale", false, bi, where, bc.scale);
            // The keys are sorted by now, so the last one of a curve is its latest. This must run
            // before bc is moved into the clip.
            for (auto* c : {&bc.position, &bc.rotation, &bc.scale})
                if (!c->empty()) lastKey = std::max(lastKey, c->keys.back().time);
            if (!bc.position.empty() || !bc.rotation.empty() || !bc.scale.empty()) clip->bones.push_back(std::move(bc));
        }
    }
    // With the last key at 0.8 the length is 0.8. A clip whose only keys are at 0, or that has
    // none, lasts 1 second. A valid "length" replaces either.
    clip->length = lastKey > 0 ? lastKey : 1.0f;
    if (auto it = j.find("length"); it != j.end()) {
        float len = it->is_number() ? it->get<float>() : -1;
        if (Finite(len) && len > 0) clip->length = len;
        else Log::Warning("anim: clip '{}': length {} is not a positive number; {} used", clip->name, it->dump(), clip->length);
    }
    if (auto it = j.find("events"); it != j.end()) {
        if (!it->is_array()) return fail("\"events\" must be a list");
        for (const json& e : *it) {
            // For anything but an object both iterators equal end, so the test below rejects the
            // entry before reading through them.
            auto t = e.is_object() ? e.find("time") : e.end();
            auto f = e.is_object() ? e.find("function") : e.end();
            if (t == e.end() || f == e.end() || !t->is_number() || !f->is_string() || f->get<std::string>().empty()) {
                Log::Warning("anim: clip '{}': skipped an event without a time and a function: {}", clip->name, e.dump());
                continue;
            }
            AnimationEvent ev;
            ev.time = std::clamp(t->get<float>(), 0.0f, clip->length);
            ev.function = f->get<std::string>();
            if (auto p = e.find("string"); p != e.end() && p->is_string()) ev.stringParameter = p->get<std::string>();
            if (auto p = e.find("float"); p != e.end() && p->is_number()) ev.floatParameter = p->get<float>();
            if (auto p = e.find("int"); p != e.end() && p->is_number_integer()) ev.intParameter = p->get<int>();
            clip->events.push_back(std::move(ev));
        }
        clip->SortEvents();
    }
    return clip;
}

// Failures are not cached, so a later call tries again. Successful calls for one path share the
// same object, and a change to it shows for all its holders.
std::shared_ptr<AnimationClip> AnimationClip::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto j = Resources::LoadJson(path);
    if (!j) return nullptr;  // the loader said why
    std::string error;
    auto clip = FromJson(*j, &error);
    if (!clip) {
        Log::Error("anim: '{}' is not a clip: {}", path, error);
        return nullptr;
    }
    if (clip->name.empty()) {
        std::string n(path);
        // An unnamed clip takes the last part of its path: "anim/stickman_idle" becomes
        // "stickman_idle".
        clip->name = n.substr(n.rfind('/') == std::string::npos ? 0 : n.rfind('/') + 1);
    }
    cache.emplace(std::string(path), clip);
    return clip;
}

// Clips still held elsewhere live on through their shared pointers; the next Load of a path builds
// a new object.
void AnimationClip::ClearCache() { Cache().clear(); }

}  // namespace engine
