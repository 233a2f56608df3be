#pragma once
// Animator: runs an AnimatorController on its object's skeleton. Each frame it advances the
// current state of every layer by the frame time times `speed` (0 freezes it: hit stop),
// raises the clip events the time passed over (each once per pass through the clip), takes at
// most one transition per layer, and writes the bones' local position, rotation and scale.
// Bones are the objects below the Animator named in the clips; a bone a clip of the current
// state does not animate goes back to the pose it had when first bound.
//
// Play(state) with no time keeps a state that is already playing where it is; with a time
// (normalised, 0 = start) it starts there. Clip overrides swap clips by name while states stay.
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_parameter_id.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {

class AnimationClip;
class AnimatorController;
class AnimatorOverrideController;
struct AnimationEvent;
class Transform;

class Animator : public Component {
public:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    static int StringToHash(std::string_view name);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    // Installs a clip override set (over this animator's controller or another).
    void SetOverrideController(std::shared_ptr<AnimatorOverrideController> overrides);
    const AnimatorController* controller() const { return _controller.get(); }
    const std::shared_ptr<const AnimatorController>& sharedController() const { return _controller; }
    const std::shared_ptr<AnimatorOverrideController>& overrideController() const { return _overrides; }

    // Parameters by name or by StringToHash(name). An unknown parameter is a warning, once.
    void SetBool(std::string_view name, bool v);
    void SetBool(int hash, bool v);
    void SetBool(const AnimatorParameterId& param, bool v);  // warns by name, hashes nothing
    bool GetBool(std::string_view name) const;
    bool GetBool(int hash) const;
    void SetTrigger(std::string_view name);
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int hash);
    void SetFloat(std::string_view name, float v);
    void SetFloat(int hash, float v);
    float GetFloat(std::string_view name) const;
    float GetFloat(int hash) const;
    void SetInteger(std::string_view name, int v);
    void SetInteger(int hash, int v);
    int GetInteger(std::string_view name) const;
    int GetInteger(int hash) const;

    // layer -1: the first layer that has the state.
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    // Like Play, blending from the current pose over `seconds`.
    void CrossFade(std::string_view state, float seconds, int layer = -1, float normalizedTime = kKeepTime);

    float speed() const { return _speed; }
    void SetSpeed(float s);  // negative reads as 0
    bool unscaledTime = false;  // advance on real time (menus that animate while paused)
    // Without it, switching the object off and on starts the machine over (a panel's pop-in
    // animation restarts that way).
    bool keepStateOnDisable = false;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    struct StateInfo {
        int nameHash = 0;
        std::string name;
        float normalizedTime = 0;  // grows past 1 as a looping state repeats
        float length = 0;          // seconds
        bool loop = false;
        bool IsName(std::string_view n) const { return nameHash == StringToHash(n); }
    };
    StateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    // One step of `dt` seconds (before `speed`); Update calls it with the frame time.
    void Advance(float dt);
    // Forgets the bones so they are found again (after the skeleton was rebuilt).
    void Rebind();
    // Finds the bones of a clip that will play later through an override (an attack, a skill's
    // pose), so its first play costs no search. The states' own clips are bound with the controller.
    void Prepare(const std::shared_ptr<AnimationClip>& clip);

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pose {
        Vector3 pos{0};
        Quaternion rot{1, 0, 0, 0};
        Vector3 scale{1};
        std::uint8_t mask = 0;  // 1 position, 2 rotation, 4 scale
    };
    struct Bone {
        std::string name;
        Ref<Transform> transform;
        Pose rest;
        std::uint8_t everAnimated = 0;
    };
    struct ParamValue {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct LayerRun {
        int state = -1;
        float time = 0;        // seconds since the state started
        bool justEntered = true;
        int fromState = -1;    // fading out of: a state, or -2 for a frozen snapshot
        float fromTime = 0;
        float fade = 0, fadeDuration = 0;
        float weight = 1;
        std::vector<Pose> snapshot;
        // The state and the parameters' version for which no transition can be taken at any
        // time (none has its conditions met): until one of them changes, steps do not look again.
        int quietState = -1;
        std::uint64_t quietParams = 0;
    };
    struct ClipBinding {
        std::shared_ptr<const AnimationClip> clip;
        std::vector<int> bones;  // per curve set of the clip, the bone index
        // Bound ahead of play: a bone missing then is looked for again, and warned about, at the
        // clip's first play (the skeleton may have been built in between).
        bool played = false;
    };

    void Reset();
    // Per layer, the transitions each state can take, so a step looks only at its own state's.
    void IndexTransitions();
    int Param(int hash, std::string_view name) const;
    // Writes a parameter's value; a new value moves _paramsVersion on.
    template <class T>
    void Store(T& slot, T value) {
        if (slot == value) return;
        slot = value;
        ++_paramsVersion;
    }
    void PlayResolved(int stateHash, int layer, float normalizedTime, float fadeSeconds, std::string_view name);
    // The clip a state plays, resolved once (by name, through the overrides) and then held.
    const std::shared_ptr<AnimationClip>& ClipOf(int layer, int state) const;
    ClipBinding& Bind(const std::shared_ptr<AnimationClip>& clip, bool playing = true);
    void BindStates();
    void ReservePoses();
    int BoneIndex(const std::string& name, bool warn = true);
    Transform* FindBone(const std::string& name) const;
    void Sample(int layer, int state, float time, std::vector<Pose>& out);
    void LayerPose(int layer, std::vector<Pose>& out);
    // `clip` is the current state's (the caller has it at hand).
    bool TryTransitions(int layer, float prevTime, const AnimationClip* clip);
    void Enter(int layer, int state, float normalizedTime, float fadeSeconds);
    void CollectEvents(const AnimationClip& clip, float prev, float cur, bool inclusive);
    void Dispatch();
    void WritePose();

    std::shared_ptr<const AnimatorController> _controller;
    std::shared_ptr<AnimatorOverrideController> _overrides;
    std::vector<ParamValue> _params;
    std::uint64_t _paramsVersion = 1;
    std::vector<LayerRun> _layers;
    // Per layer: the indices of its transitions, those from any state first and then state by
    // state, each group in the layer's own order; state s owns [begin[s + 1], begin[s + 2]).
    struct TransitionIndex {
        std::vector<int> order;
        std::vector<int> begin;
        std::size_t count = 0;  // the layer's transitions when indexed
    };
    std::vector<TransitionIndex> _transitionIndex;
    const void* _transitionsFor = nullptr;
    std::vector<Bone> _bones;
    std::vector<ClipBinding> _bindings;
    std::vector<Pose> _final, _layerPose, _scratchA, _scratchB;
    std::vector<const AnimationEvent*> _pending;
    std::vector<AnimationEvent> _dispatching;
    std::vector<Component*> _receivers;
    mutable std::set<std::string> _warned;
    // Resolved clips per layer and state, valid for this controller and overrides version.
    mutable std::vector<std::vector<std::shared_ptr<AnimationClip>>> _clips;
    mutable std::vector<std::vector<std::uint8_t>> _clipResolved;  // bytes: read every step
    mutable const void* _clipsFor = nullptr;
    mutable const void* _clipsOverrides = nullptr;
    mutable std::uint64_t _clipsVersion = 0;
    float _speed = 1;
    bool _restart = false;
};

}  // namespace engine
