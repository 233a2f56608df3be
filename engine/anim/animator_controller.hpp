#pragma once
#include <cstdint>
// AnimatorController: the state machine an Animator runs. Parameters (bool, trigger, float,
// int), layers of states that each play a clip (by clip name, so an override set can swap it),
// and transitions with conditions, an optional exit time (normalised, 1 = the clip's end) and a
// cross-fade duration in seconds. A transition "from": "any" can leave every state of its layer.
//
// JSON (assets/anim/<name>.json):
//   {
//     "name": "stickman",
//     "parameters": [ {"name": "IsGround", "type": "bool", "default": true}, {"name": "Hit", "type": "trigger"} ],
//     "clips": { "player_attack": "anim/stickman_punch" },   // clip name -> resource path
//     "layers": [ {
//       "name": "Base", "default": "Idle",
//       "states": [ {"name": "Idle", "clip": "stickman_idle", "speed": 1} ],
//       "transitions": [
//         {"from": "Idle", "to": "OnDashing", "conditions": [{"param": "IsDashing", "mode": "if"}], "duration": 0.1},
//         {"from": "Attack", "to": "Idle", "exitTime": 1.0, "duration": 0.1},
//         {"from": "any", "to": "Knock", "conditions": [{"param": "Hit", "mode": "if"}]}
//       ] } ]
//   }
// Condition modes: "if", "ifnot" (bools and triggers), "greater", "less", "equals", "notequal"
// (floats and ints, against "threshold"). A state's clip not named in "clips" is loaded from
// "anim/<clip name>".
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class AnimationClip;

enum class AnimatorParameterType { Bool, Trigger, Float, Int };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    int parameter = -1;  // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // state index, or -1 for any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;   // normalised time of the source state
    float duration = 0;   // cross-fade, seconds
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    int hash = 0;
    std::string clip;  // clip name
    float speed = 1;
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> clips;  // by clip name

    // Building in code.
    int AddParameter(std::string name, AnimatorParameterType type);
    int AddState(std::string name, std::string clip, int layer = 0);
    AnimatorTransition& AddTransition(int from, int to, int layer = 0);
    void AddClip(std::shared_ptr<AnimationClip> clip);
    int FindParameter(std::string_view name) const;
    int FindParameter(int hash) const;
    int FindState(int layer, std::string_view name) const;
    int FindState(int layer, int hash) const;
    std::shared_ptr<AnimationClip> FindClip(std::string_view clipName) const;

    // None (with the reason in `error`) when the JSON cannot make a usable machine.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j, std::string* error = nullptr);
    static std::shared_ptr<AnimatorController> Load(std::string_view path);
};

// A clip override set over a controller: the states keep their machine, clips are swapped by
// the original clip's name ("player_attack" -> the punch the fighter just landed).
class AnimatorOverrideController {
public:
    // Every clip the machine's states name gets its (empty) slot here, so that swapping a clip in
    // the middle of a fight allocates nothing.
    explicit AnimatorOverrideController(std::shared_ptr<const AnimatorController> controller);

    const std::shared_ptr<const AnimatorController>& controller() const { return _controller; }
    void Set(const std::string& clipName, std::shared_ptr<AnimationClip> clip);
    void Clear(const std::string& clipName) { Set(clipName, nullptr); }
    // Grows with every change, so animators holding the clips they resolved know to look again.
    std::uint64_t version() const { return _version; }
    // The override, or the controller's own clip.
    std::shared_ptr<AnimationClip> Get(std::string_view clipName) const;

private:
    std::shared_ptr<const AnimatorController> _controller;
    std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> _overrides;  // null: not overridden
    std::uint64_t _version = 1;
};

}  // namespace engine
