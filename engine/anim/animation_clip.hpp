#pragma once
// AnimationClip: keyframed local positions, rotations (Euler degrees) and scales of named bones,
// plus events at given times. Clips are JSON files in assets/anim:
//
//   {
//     "name": "stickman_idle",          // the clip's name (overrides replace clips by it)
//     "length": 1.0,                    // seconds (default: the last key's time)
//     "loop": true,
//     "interpolation": "smooth",        // "linear" (default), "smooth" or "step"; per bone too
//     "bones": {
//       "Hips":  { "position": [[0, [0, 1.0, 0]], [0.5, [0, 0.97, 0]], [1, [0, 1.0, 0]]] },
//       "Arm_L": { "rotation": [[0, 20], [0.5, 35], [1, 20]] },   // a number is a z angle
//       "Body/Head": { "rotation": [[0, [0, 0, 5]]], "scale": [[0, [1, 1, 1]]] }
//     },
//     "events": [ { "time": 0.5, "function": "FireSkill" } ]
//   }
//
// A bone name with '/' is a path below the animated object; a plain name is searched for among
// all its descendants. Keys are [time, value] pairs; keys out of order are sorted, unreadable
// ones are skipped with a warning.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.hpp"

namespace engine {

enum class Interpolation { Linear, Smooth, Step };

struct Vector3Key {
    float time = 0;
    Vector3 value{0};
};

struct Vector3Curve {
    std::vector<Vector3Key> keys;
    Interpolation interpolation = Interpolation::Linear;
    bool empty() const { return keys.empty(); }
    Vector3 Evaluate(float time) const;
};

struct BoneCurves {
    std::string bone;
    Vector3Curve position, rotation, scale;
};

struct AnimationEvent {
    float time = 0;
    std::string function;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

class AnimationClip {
public:
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<BoneCurves> bones;
    std::vector<AnimationEvent> events;  // sorted by time

    // None (with the reason in `error`) when the JSON is not a clip at all; skips bad parts.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, std::string* error = nullptr);
    // By resource path ("anim/stickman_idle"); cached. None with an error line when missing or bad.
    static std::shared_ptr<AnimationClip> Load(std::string_view path);
    static void ClearCache();

    void SortEvents();
};

}  // namespace engine
