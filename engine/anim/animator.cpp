/*
 * Runs the layers of an AnimatorController and writes the resulting pose to bone transforms.
 * Advance moves state times, gathers due clip events, ends finished blends and tries transitions
 * layer by layer, then delivers the events and works out the pose. Reset builds parameter values
 * and layer runs whose indices are positions in the controller's own lists, so another controller
 * needs another Reset. In a LayerRun, fromState is the state being faded out, -1 for no blend or
 * -2 for a frozen pose. Clips and bones are looked up ahead of use and cached.
 */
#include "engine/anim/animator.hpp"

#include <cmath>
#include <cstring>

#include "engine/anim/animation_clip.hpp"
#include "engine/render/renderer.hpp"
#include "engine/anim/animation_events.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

namespace engine {
namespace {
constexpr int kMaxLoopsPerStep = 4;  // a long hitch raises a looping clip's events at most this often

// The floor keeps divisions by the length finite. A state without a clip counts as one second
// long, so its normalised time equals its seconds.
float LengthOf(const AnimationClip* clip) { return clip ? std::max(clip->length, 1e-4f) : 1.0f; }
}  // namespace

int Animator::StringToHash(std::string_view name) { return AnimatorNameHash(name); }

// ---- set-up ----

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // The controller must be in place before Reset, which reads its parameters and layers, and
    // BindStates, which reads its clips. Overrides belong to the former machine and are dropped.
    _controller = std::move(controller);
    _overrides.reset();
    _clipsFor = nullptr;  // resolve the clips again, even for a new controller at an old address
    _transitionsFor = nullptr;
    Reset();
    BindStates();
}

void Animator::SetOverrideController(std::shared_ptr<AnimatorOverrideController> overrides) {
    // Overrides for the running controller swap clips only: states, times and parameters carry on.
    // Overrides for another controller switch to it and start afresh. Null removes the overrides
    // and keeps the controller.
    bool sameMachine = overrides && overrides->controller() == _controller;
    _overrides = std::move(overrides);
    _clipsFor = nullptr;
    if (_overrides && !sameMachine) {
        _controller = _overrides->controller();
        _transitionsFor = nullptr;
        Reset();
    }
    BindStates();
}

// Bones are searched by name through the hierarchy: done for every clip at set-up, so that no
// state's first play searches, allocates or logs in the middle of a fight.
void Animator::BindStates() {
    if (!_controller) return;
    for (int l = 0; l < static_cast<int>(_controller->layers.size()); ++l)
        for (int s = 0; s < static_cast<int>(_controller->layers[static_cast<std::size_t>(l)].states.size()); ++s)
            if (const auto& clip = ClipOf(l, s)) Bind(clip, false);
}

// Does for a single clip what BindStates does for the controller's: its bones are found ahead of
// the first play, and missing ones are not yet reported.
void Animator::Prepare(const std::shared_ptr<AnimationClip>& clip) {
    if (clip) Bind(clip, false);
}

void Animator::Reset() {
    // Values are pushed in the order of the controller's parameters, so one index serves both
    // lists. Raising the version makes earlier "nothing to do" answers of TryTransitions stale.
    _params.clear();
    ++_paramsVersion;
    _layers.clear();
    if (!_controller) return;
    for (const AnimatorParameter& p : _controller->parameters) {
        ParamValue v;
        // Only a Bool takes its default here, so a trigger starts unset.
        v.b = p.type == AnimatorParameterType::Bool && p.defaultBool;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        _params.push_back(v);
    }
    for (std::size_t i = 0; i < _controller->layers.size(); ++i) {
        const AnimatorLayer& l = _controller->layers[i];
        LayerRun r;
        // A layer without states gets -1, which Advance and WritePose skip. The first layer is the
        // base and has full weight whatever its default says.
        r.state = l.states.empty() ? -1 : l.defaultState;
        r.weight = i == 0 ? 1.0f : Clamp01(l.defaultWeight);
        _layers.push_back(std::move(r));
    }
    IndexTransitions();
    ReservePoses();
}

// Groups each layer's transitions by source state, so a step looks only at those that can apply.
// Group g, for source g - 1, is order[begin[g]] up to order[begin[g + 1]]. For two states and
// transitions from 0, -1, 0 and 1, order is 1, 0, 2, 3 and begin is 0, 1, 3, 4. Inside a group the
// controller's order is kept, and the first match wins.
void Animator::IndexTransitions() {
    if (!_controller) return;
    const auto& layers = _controller->layers;
    // The index counts as current while the controller and its numbers of layers, states and
    // transitions are the same.
    bool current = _transitionsFor == _controller.get() && _transitionIndex.size() == layers.size();
    for (std::size_t l = 0; current && l < layers.size(); ++l)
        current = _transitionIndex[l].count == layers[l].transitions.size() &&
                  _transitionIndex[l].begin.size() == layers[l].states.size() + 2;
    if (current) return;
    for (LayerRun& r : _layers) r.quietParams = 0;  // what was quiet was so under the old machine
    _transitionsFor = _controller.get();
    _transitionIndex.assign(layers.size(), {});
    for (std::size_t l = 0; l < layers.size(); ++l) {
        const AnimatorLayer& layer = layers[l];
        TransitionIndex& ix = _transitionIndex[l];
        const int states = static_cast<int>(layer.states.size());
        ix.count = layer.transitions.size();
        ix.begin.reserve(static_cast<std::size_t>(states) + 2);
        // Group -1 gathers the transitions from any state; one that names no existing state
        // can never be taken and is left out.
        for (int from = -1; from < states; ++from) {
            ix.begin.push_back(static_cast<int>(ix.order.size()));
            for (std::size_t t = 0; t < layer.transitions.size(); ++t)
                if (layer.transitions[t].from == from) ix.order.push_back(static_cast<int>(t));
        }
        ix.begin.push_back(static_cast<int>(ix.order.size()));
    }
}

void Animator::Rebind() {
    // Put the bones back as they were found, then forget them.
    for (Bone& b : _bones)
        if (Transform* t = b.transform.get()) {
            // Bits 1, 2 and 4 stand for position, rotation and scale. Parts that were never
            // animated are left alone, as other code may have moved them.
            if (b.everAnimated & 1) t->SetLocalPosition(b.rest.pos);
            if (b.everAnimated & 2) t->SetLocalRotation(b.rest.rot);
            if (b.everAnimated & 4) t->SetLocalScale(b.rest.scale);
        }
    // Bindings hold indices into the bone list, so the two must be cleared together. The next Bind
    // searches the hierarchy again and takes new rest values.
    _bones.clear();
    _bindings.clear();
    _warned.clear();
}

void Animator::OnDisable() {
    // The reset waits for OnEnable, so whatever was played or set while disabled is dropped as
    // well.
    if (!keepStateOnDisable) _restart = true;
}
void Animator::OnEnable() {
    if (_restart) Reset();
    _restart = false;
}

// ---- parameters ----

int Animator::Param(int hash, std::string_view name) const {
    // Gives an index valid for both the controller's parameters and _params, or -1. An unknown
    // name is logged once per animator; a call by hash has no name, so the log shows "#" and the
    // number. Setters then do nothing and getters return false or zero.
    int i = _controller ? _controller->FindParameter(hash) : -1;
    if (i < 0 || i >= static_cast<int>(_params.size())) {
        std::string key = name.empty() ? "#" + std::to_string(hash) : std::string(name);
        if (_warned.insert("param:" + key).second)
            Log::Warning("anim: '{}' has no animator parameter '{}'", gameObject().name(), key);
        return -1;
    }
    return i;
}

void Animator::SetBool(std::string_view n, bool v) {
    if (int i = Param(StringToHash(n), n); i >= 0) Store(_params[static_cast<std::size_t>(i)].b, v);
}
void Animator::SetBool(const AnimatorParameterId& p, bool v) {
    if (int i = Param(p.hash, p.name); i >= 0) Store(_params[static_cast<std::size_t>(i)].b, v);
}
void Animator::SetBool(int h, bool v) {
    if (int i = Param(h, {}); i >= 0) Store(_params[static_cast<std::size_t>(i)].b, v);
}
bool Animator::GetBool(std::string_view n) const {
    int i = Param(StringToHash(n), n);
    return i >= 0 && _params[static_cast<std::size_t>(i)].b;
}
bool Animator::GetBool(int h) const {
    int i = Param(h, {});
    return i >= 0 && _params[static_cast<std::size_t>(i)].b;
}
// Triggers share the bool slot. One stays set until a transition that tests it is taken, or until
// it is reset.
void Animator::SetTrigger(std::string_view n) { SetBool(n, true); }
void Animator::SetTrigger(int h) { SetBool(h, true); }
void Animator::ResetTrigger(std::string_view n) { SetBool(n, false); }
void Animator::ResetTrigger(int h) { SetBool(h, false); }
void Animator::SetFloat(std::string_view n, float v) {
    if (int i = Param(StringToHash(n), n); i >= 0) Store(_params[static_cast<std::size_t>(i)].f, v);
}
void Animator::SetFloat(int h, float v) {
    if (int i = Param(h, {}); i >= 0) Store(_params[static_cast<std::size_t>(i)].f, v);
}
float Animator::GetFloat(std::string_view n) const {
    int i = Param(StringToHash(n), n);
    return i >= 0 ? _params[static_cast<std::size_t>(i)].f : 0.0f;
}
float Animator::GetFloat(int h) const {
    int i = Param(h, {});
    return i >= 0 ? _params[static_cast<std::size_t>(i)].f : 0.0f;
}
void Animator::SetInteger(std::string_view n, int v) {
    if (int i = Param(StringToHash(n), n); i >= 0) Store(_params[static_cast<std::size_t>(i)].i, v);
}
void Animator::SetInteger(int h, int v) {
    if (int i = Param(h, {}); i >= 0) Store(_params[static_cast<std::size_t>(i)].i, v);
}
int Animator::GetInteger(std::string_view n) const {
    int i = Param(StringToHash(n), n);
    return i >= 0 ? _params[static_cast<std::size_t>(i)].i : 0;
}
int Animator::GetInteger(int h) const {
    int i = Param(h, {});
    return i >= 0 ? _params[static_cast<std::size_t>(i)].i : 0;
}

// ---- playing ----

void Animator::SetSpeed(float s) { _speed = std::isfinite(s) && s > 0 ? s : 0.0f; }

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < static_cast<int>(_layers.size()) ? _layers[static_cast<std::size_t>(layer)].weight : 0.0f;
}
void Animator::SetLayerWeight(int layer, float w) {
    // Layer 0 is refused because the upper layers blend over it and it has to stay at full weight.
    if (layer > 0 && layer < static_cast<int>(_layers.size())) _layers[static_cast<std::size_t>(layer)].weight = Clamp01(w);
}

void Animator::Play(std::string_view state, int layer, float t) { PlayResolved(StringToHash(state), layer, t, 0, state); }
void Animator::Play(int hash, int layer, float t) { PlayResolved(hash, layer, t, 0, {}); }
void Animator::CrossFade(std::string_view state, float seconds, int layer, float t) {
    // A fade that is negative or not finite becomes 0, which Enter treats as a plain cut.
    PlayResolved(StringToHash(state), layer, t, std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f, state);
}

// A negative layer means the first layer that has the state. The time is normalised, so 0.5 starts
// halfway through the clip. A non-finite time leaves a state that is already current running, and
// starts any other from 0.
void Animator::PlayResolved(int hash, int layer, float t, float fade, std::string_view name) {
    if (!_controller || _layers.empty()) return;
    int L = layer, s = -1;
    if (layer < 0) {
        for (int l = 0; l < static_cast<int>(_layers.size()) && s < 0; ++l)
            if ((s = _controller->FindState(l, hash)) >= 0) L = l;
    } else {
        s = _controller->FindState(layer, hash);
    }
    if (s < 0) {
        std::string key = name.empty() ? "#" + std::to_string(hash) : std::string(name);
        if (_warned.insert("state:" + key).second) Log::Warning("anim: '{}' has no animator state '{}'", gameObject().name(), key);
        return;
    }
    LayerRun& r = _layers[static_cast<std::size_t>(L)];
    if (!std::isfinite(t) && r.state == s) return;  // already playing it: carry on
    Enter(L, s, std::isfinite(t) ? std::max(t, 0.0f) : 0.0f, fade);
}

// Resolves a state's clip on first request and remembers it until the controller, the override
// object or its version changes. The returned reference points into _clips, so it must not be kept
// across such a change. A negative state gives an empty pointer; other indices must exist.
const std::shared_ptr<AnimationClip>& Animator::ClipOf(int layer, int state) const {
    static const std::shared_ptr<AnimationClip> none;
    if (!_controller || state < 0) return none;
    const std::uint64_t version = _overrides ? _overrides->version() : 0;
    if (_clipsFor != _controller.get() || _clipsOverrides != _overrides.get() || _clipsVersion != version) {
        _clipsFor = _controller.get();
        _clipsOverrides = _overrides.get();
        _clipsVersion = version;
        _clips.assign(_controller->layers.size(), {});
        _clipResolved.assign(_controller->layers.size(), {});
        for (std::size_t l = 0; l < _controller->layers.size(); ++l) {
            _clips[l].assign(_controller->layers[l].states.size(), nullptr);
            _clipResolved[l].assign(_controller->layers[l].states.size(), 0);
        }
    }
    const auto l = static_cast<std::size_t>(layer), s = static_cast<std::size_t>(state);
    if (!_clipResolved[l][s]) {
        // Marked apart from the pointer, because null is a valid answer too: a state whose clip is
        // missing is not searched for again.
        _clipResolved[l][s] = 1;
        const std::string& clip = _controller->layers[l].states[s].clip;
        if (!clip.empty()) _clips[l][s] = _overrides ? _overrides->Get(clip) : _controller->FindClip(clip);
    }
    return _clips[l][s];
}

// Makes a state current, by a cut or by a fade out of what is showing. The source fields have to
// be saved before state and time are overwritten.
void Animator::Enter(int layer, int state, float normalizedTime, float fadeSeconds) {
    LayerRun& r = _layers[static_cast<std::size_t>(layer)];
    if (fadeSeconds > 0 && r.state >= 0) {
        if (r.fromState != -1) {
            // Cut into a running blend: freeze what it shows now and fade out of that.
            LayerPose(layer, r.snapshot);
            r.fromState = -2;
        } else {
            r.fromState = r.state;
            r.fromTime = r.time;
        }
        r.fade = 0;
        r.fadeDuration = fadeSeconds;
    } else {
        r.fromState = -1;
    }
    r.state = state;
    // Time is kept in seconds: 0.5 of a 2 second clip gives 1.0. The flag lets the next step also
    // raise an event that sits exactly on the start time.
    r.time = normalizedTime * LengthOf(ClipOf(layer, state).get());
    r.justEntered = true;
}

// During a blend this describes the state being faded in. An invalid layer gives a default result.
Animator::StateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    StateInfo info;
    if (!_controller || layer < 0 || layer >= static_cast<int>(_layers.size())) return info;
    const LayerRun& r = _layers[static_cast<std::size_t>(layer)];
    if (r.state < 0) return info;
    const AnimatorState& st = _controller->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(r.state)];
    auto clip = ClipOf(layer, r.state);
    info.nameHash = st.hash;
    info.name = st.name;
    info.length = clip ? clip->length : 0;
    info.loop = clip && clip->loop;
    // Not wrapped, so the whole part counts finished passes: 5 seconds into a looping 2 second
    // clip gives 2.5. Without a clip the reported length is 0, but the time is still divided by 1.
    info.normalizedTime = r.time / LengthOf(clip.get());
    return info;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < static_cast<int>(_layers.size()) && _layers[static_cast<std::size_t>(layer)].fromState != -1;
}

// ---- the step ----

void Animator::Update() { Advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

// Handlers run after the layer loop, so they cannot change layers or clips while references into
// them are in use. They run before WritePose, so a state played by a handler shows in this step's
// pose.
void Animator::Advance(float dt) {
    if (!_controller || _layers.empty()) return;
    // A negative or non-finite step counts as 0. Transitions are still tried then, so a parameter
    // can change the state while time stands still.
    const float d = (std::isfinite(dt) && dt > 0 ? dt : 0.0f) * _speed;
    for (int L = 0; L < static_cast<int>(_layers.size()); ++L) {
        LayerRun& r = _layers[static_cast<std::size_t>(L)];
        if (r.state < 0) continue;
        const auto& states = _controller->layers[static_cast<std::size_t>(L)].states;
        const auto& clip = ClipOf(L, r.state);  // no copy: used before anything can change the clips
        const float prev = r.time;
        r.time += d * std::max(0.0f, states[static_cast<std::size_t>(r.state)].speed);
        // Collected before transitions are tried, since Enter overwrites the time: events of a
        // state's last step are still raised.
        if (clip) CollectEvents(*clip, prev, r.time, r.justEntered);
        r.justEntered = false;
        if (r.fromState != -1) {
            // The state being faded out keeps moving but raises no events. The fade follows the
            // animator's speed, not that of either state.
            if (r.fromState >= 0) r.fromTime += d * std::max(0.0f, states[static_cast<std::size_t>(r.fromState)].speed);
            r.fade += d;
            if (r.fade >= r.fadeDuration) r.fromState = -1;
        }
        TryTransitions(L, prev, clip.get());
    }
    Dispatch();
    WritePose();
}

// Takes at most one transition for the layer and reports whether it did. Transitions from any
// state come before the current state's own; in each group the first one that passes wins.
bool Animator::TryTransitions(int L, float prevTime, const AnimationClip* clip) {
    const AnimatorLayer& layer = _controller->layers[static_cast<std::size_t>(L)];
    LayerRun& r = _layers[static_cast<std::size_t>(L)];
    const auto l = static_cast<std::size_t>(L);
    if (_transitionsFor != _controller.get() || l >= _transitionIndex.size() ||
        _transitionIndex[l].count != layer.transitions.size() || _transitionIndex[l].begin.size() != layer.states.size() + 2)
        IndexTransitions();  // the machine was changed under the animator
    const TransitionIndex& ix = _transitionIndex[l];
    if (r.state + 2 >= static_cast<int>(ix.begin.size())) return false;
    // Nothing to look at: most states of a machine have a transition or two, few frames take one.
    if (ix.begin[1] == ix.begin[0] && ix.begin[static_cast<std::size_t>(r.state) + 2] == ix.begin[static_cast<std::size_t>(r.state) + 1])
        return false;
    // The same state under the same parameters as a step that found every transition's
    // conditions unmet: the answer cannot have changed (time only matters once they are met).
    if (r.quietState == r.state && r.quietParams == _paramsVersion) return false;

    // The normalised times are worked out for the first transition with an exit time only.
    bool timed = false, loop = false;
    // Normalised times before and after this step. They stay 0 until exitReached first needs them.
    float prevN = 0, curN = 0;
    auto exitReached = [&](const AnimatorTransition& t) {
        if (!t.hasExitTime) return true;
        if (!timed) {
            const float len = LengthOf(clip);
            loop = clip && clip->loop;
            prevN = prevTime / len;
            curN = r.time / len;
            timed = true;
        }
        // Without looping, each step past the exit time passes, so conditions met later still take
        // the transition.
        if (!loop) return curN >= t.exitTime;
        // A looping state passes its exit time once a loop: did this step cross it?
        const float e = t.exitTime;
        // An exit time above 1 waits for a later loop: 2.5 is reached halfway through the third
        // pass.
        if (curN < e) return false;
        // k picks the first crossing after the previous time. With e = 0.75, a step from 1.6 to
        // 1.8 gives k = 1, and 1.75 was crossed. From 1.8 to 1.9 gives k = 2, and 2.75 is still
        // ahead.
        float k = prevN < e ? 0.0f : std::floor(prevN - e) + 1.0f;
        return e + k <= curN;
    };
    // Every condition must hold; an empty list holds. One parameter index reads the type from the
    // controller and the value from _params.
    auto conditionsHold = [&](const AnimatorTransition& t) {
        for (const AnimatorCondition& c : t.conditions) {
            const AnimatorParameter& p = _controller->parameters[static_cast<std::size_t>(c.parameter)];
            const ParamValue& v = _params[static_cast<std::size_t>(c.parameter)];
            const bool isInt = p.type == AnimatorParameterType::Int;
            const float x = isInt ? static_cast<float>(v.i) : v.f;
            bool ok = false;
            switch (c.mode) {
                case AnimatorConditionMode::If: ok = v.b; break;
                case AnimatorConditionMode::IfNot: ok = !v.b; break;
                case AnimatorConditionMode::Greater: ok = x > c.threshold; break;
                case AnimatorConditionMode::Less: ok = x < c.threshold; break;
                // Integers are compared as integers, with the threshold's fraction cut off; floats
                // must match exactly.
                case AnimatorConditionMode::Equals: ok = isInt ? v.i == static_cast<int>(c.threshold) : x == c.threshold; break;
                case AnimatorConditionMode::NotEqual: ok = isInt ? v.i != static_cast<int>(c.threshold) : x != c.threshold; break;
            }
            if (!ok) return false;
        }
        return true;
    };
    bool waiting = false;  // a transition whose conditions hold waits for its exit time
    // Transitions from any state are looked at first, as in common engines.
    for (int pass = 0; pass < 2; ++pass) {
        // The current state's transitions sit one group further on, as group 0 is taken by those
        // from any state.
        const int group = pass == 0 ? 0 : r.state + 1;
        const int end = ix.begin[static_cast<std::size_t>(group) + 1];
        for (int i = ix.begin[static_cast<std::size_t>(group)]; i < end; ++i) {
            const AnimatorTransition& t = layer.transitions[static_cast<std::size_t>(ix.order[static_cast<std::size_t>(i)])];
            // Otherwise a condition that stays true would restart its target at each step and hold
            // it at the start.
            if (pass == 0 && t.to == r.state && !t.canTransitionToSelf) continue;
            if (!conditionsHold(t)) continue;
            if (!exitReached(t)) {
                // Triggers it tests stay set while it waits, so one fired early still counts when
                // the exit time comes.
                waiting = true;
                continue;
            }
            // Only triggers tested by the taken transition are cleared; others stay set for later
            // ones.
            for (const AnimatorCondition& c : t.conditions)
                if (_controller->parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
                    Store(_params[static_cast<std::size_t>(c.parameter)].b, false);  // a trigger is used up
            Enter(L, t.to, 0, t.duration);
            return true;
        }
    }
    // The state is marked quiet only if time alone could not open a transition. This holds as long
    // as each parameter change also moves _paramsVersion.
    if (!waiting) {
        r.quietState = r.state;
        r.quietParams = _paramsVersion;
    }
    return false;
}

// Gathers events in the window after prev up to and including cur, so neighbouring steps never
// raise one twice; inclusive adds prev itself. The stored pointers go into the clip's own list, so
// Dispatch must copy them before a handler can change the clip.
void Animator::CollectEvents(const AnimationClip& clip, float prev, float cur, bool inclusive) {
    if (clip.events.empty() || cur < prev) return;
    const float L = LengthOf(&clip);
    auto due = [&](float t, float from, float to) { return (t > from || (inclusive && t == from)) && t <= to; };
    if (clip.loop) {
        // For a 1 second clip, a step from 0.5 to 10.5 is cut to begin at 6.5, and an event at
        // 0.25 is raised four times instead of ten.
        if (cur - prev > kMaxLoopsPerStep * L) {
            prev = cur - kMaxLoopsPerStep * L;
            inclusive = false;
        }
        const long k0 = static_cast<long>(std::floor(prev / L)), k1 = static_cast<long>(std::floor(cur / L));
        // Shifts the events by whole loops. With length 1 and a step from 0.9 to 1.3, k runs over
        // 0 and 1, and an event at 0.25 is due as 1.25.
        for (long k = k0; k <= k1; ++k)
            for (const AnimationEvent& e : clip.events)
                if (due(e.time + static_cast<float>(k) * L, prev, cur)) _pending.push_back(&e);
    } else {
        // Once per pass: a state that stays on past its end does not raise them again.
        const float p = std::min(prev, L), c = std::min(cur, L);
        for (const AnimationEvent& e : clip.events)
            if (due(e.time, p, c)) _pending.push_back(&e);
    }
}

void Animator::Dispatch() {
    if (_pending.empty()) return;
    // Copies: a handler may swap the clip (an override) that owns the events. The buffers are
    // kept, so a clip with events allocates nothing frame after frame.
    std::vector<AnimationEvent> events;
    // Both buffers move into locals and _pending is emptied before a handler runs, so a handler
    // that calls Advance works on lists of its own.
    events.swap(_dispatching);
    events.clear();
    for (const AnimationEvent* e : _pending) events.push_back(*e);
    _pending.clear();
    std::vector<Component*> receivers;
    receivers.swap(_receivers);
    for (const AnimationEvent& e : events) {
        bool handled = false;
        // Rebuilt for each event, since the handler before may have added, removed or disabled
        // components. The separate list also keeps the loop independent of changes to the
        // component list.
        receivers.clear();
        for (auto& c : gameObject().components())
            if (c->alive() && c->isActiveAndEnabled() && dynamic_cast<AnimationEventReceiver*>(c.get())) receivers.push_back(c.get());
        for (Component* c : receivers)
            if (c->alive()) handled = dynamic_cast<AnimationEventReceiver*>(c)->OnAnimationEvent(e) || handled;
        if (!handled && _warned.insert("event:" + e.function).second)
            Log::Warning("anim: animation event '{}' on '{}' has no receiver", e.function, gameObject().name());
    }
    events.swap(_dispatching);
    receivers.swap(_receivers);
}

// ---- bones and poses ----

Transform* Animator::FindBone(const std::string& name) const {
    if (name.find('/') != std::string::npos) return transform().Find(name);
    // Depth first below the animated object; the object itself answers to its own name.
    if (gameObject().name() == name) return &transform();
    // Children are pushed in reverse, so the first child is popped first and, of several bones
    // with one name, the first in hierarchy order wins. A dead transform is skipped with its whole
    // subtree.
    std::vector<Transform*> stack(transform().children().rbegin(), transform().children().rend());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (!t->alive()) continue;
        if (t->gameObject().name() == name) return t;
        for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

// Returns the bone's place in _bones, adding it on first use. Entries are only appended until
// Rebind, so indices held by bindings stay valid. A missing bone is not stored, so a later request
// searches again.
int Animator::BoneIndex(const std::string& name, bool warn) {
    for (std::size_t i = 0; i < _bones.size(); ++i)
        if (_bones[i].name == name) return static_cast<int>(i);
    Transform* t = FindBone(name);
    if (!t) {
        if (warn && _warned.insert("bone:" + name).second)
            Log::Warning("anim: no bone '{}' below '{}'", name, gameObject().name());
        return -1;
    }
    Bone b;
    b.name = name;
    b.transform = t;
    // Taken when the bone is first bound, before this animator writes to it. Blends use these
    // values for parts a clip does not animate.
    b.rest.pos = t->localPosition();
    b.rest.rot = t->localRotation();
    b.rest.scale = t->localScale();
    _bones.push_back(std::move(b));
    return static_cast<int>(_bones.size()) - 1;
}

// Finds or makes the table from a clip's bones to indices in _bones. A binding made at set-up
// keeps -1 for missing bones in silence; on the first real play they are looked for once more, as
// they may have been added since. The reference is valid until another binding is added.
Animator::ClipBinding& Animator::Bind(const std::shared_ptr<AnimationClip>& clip, bool playing) {
    for (ClipBinding& b : _bindings)
        if (b.clip == clip) {
            if (playing && !b.played) {
                b.played = true;
                for (std::size_t k = 0; k < b.bones.size(); ++k)
                    if (b.bones[k] < 0) b.bones[k] = BoneIndex(clip->bones[k].bone);
                ReservePoses();
            }
            return b;
        }
    ClipBinding b;
    b.clip = clip;
    b.played = playing;
    b.bones.reserve(clip->bones.size());
    for (const BoneCurves& bc : clip->bones) b.bones.push_back(BoneIndex(bc.bone, playing));
    _bindings.push_back(std::move(b));
    ReservePoses();
    return _bindings.back();
}

// Poses are sized to the skeleton: given their room as bones are bound, a first blend in the
// middle of a fight finds them ready.
void Animator::ReservePoses() {
    const std::size_t n = _bones.size();
    for (std::vector<Pose>* v : {&_final, &_layerPose, &_scratchA, &_scratchB}) v->reserve(n);
    for (LayerRun& r : _layers) r.snapshot.reserve(n);
}

void Animator::Sample(int layer, int state, float time, std::vector<Pose>& out) {
    const auto& clip = ClipOf(layer, state);
    // Bind may add bones, so it has to come before the output is sized.
    const ClipBinding* binding = clip ? &Bind(clip) : nullptr;
    out.assign(_bones.size(), Pose{});
    if (!binding) return;
    const float L = LengthOf(clip.get());
    // A looping clip wraps, so 2.3 seconds into a 1 second clip samples 0.3. Others hold their
    // last pose.
    const float t = clip->loop ? std::fmod(std::max(time, 0.0f), L) : std::min(std::max(time, 0.0f), L);
    for (std::size_t k = 0; k < clip->bones.size(); ++k) {
        int idx = binding->bones[k];
        if (idx < 0) continue;
        const BoneCurves& bc = clip->bones[k];
        Pose& p = out[static_cast<std::size_t>(idx)];
        // The mask records which parts were sampled; the remaining values in the pose carry no
        // meaning.
        if (!bc.position.empty()) p.pos = bc.position.Evaluate(t), p.mask |= 1;
        if (!bc.rotation.empty()) p.rot = Euler(bc.rotation.Evaluate(t)), p.mask |= 2;
        if (!bc.scale.empty()) p.scale = bc.scale.Evaluate(t), p.mask |= 4;
    }
}

// Works out what one layer shows. During a blend, a part that only one side animates is blended
// with the bone's rest value, so it does not snap when the fade ends.
void Animator::LayerPose(int layer, std::vector<Pose>& out) {
    LayerRun& r = _layers[static_cast<std::size_t>(layer)];
    // Bind the fading-out clip first so every pose below has the same bones.
    if (r.fromState >= 0) Sample(layer, r.fromState, r.fromTime, _scratchA);
    Sample(layer, r.state, r.time, _scratchB);
    if (r.fromState == -1 || r.fadeDuration <= 0) {
        out = _scratchB;
        return;
    }
    const std::vector<Pose>* from = &_scratchA;
    if (r.fromState == -2) {
        // Bones bound after the snapshot was taken get an empty mask and so fade from their rest
        // value.
        r.snapshot.resize(_bones.size());
        from = &r.snapshot;
    } else {
        // Sampling the new state may have bound more bones than the first sample knew, so the
        // sizes are evened out.
        _scratchA.resize(_bones.size());
    }
    // At 0.05 of a 0.2 second fade w is 0.25. A height of 2 in the old state with a rest of 1 and
    // no curve in the new state then gives 1.75.
    const float w = Clamp01(r.fade / r.fadeDuration);
    out.assign(_bones.size(), Pose{});
    for (std::size_t i = 0; i < _bones.size(); ++i) {
        const Pose& a = (*from)[i];
        const Pose& b = _scratchB[i];
        const Pose& rest = _bones[i].rest;
        Pose& o = out[i];
        o.mask = a.mask | b.mask;
        o.pos = Lerp((a.mask & 1) ? a.pos : rest.pos, (b.mask & 1) ? b.pos : rest.pos, w);
        o.rot = glm::slerp((a.mask & 2) ? a.rot : rest.rot, (b.mask & 2) ? b.rot : rest.rot, w);
        o.scale = Lerp((a.mask & 4) ? a.scale : rest.scale, (b.mask & 4) ? b.scale : rest.scale, w);
    }
}

void Animator::WritePose() {
    // The skeleton is only looked at: with no renderer installed nobody would see the pose, so
    // it is not worked out. States, times, transitions and clip events go on all the same.
    if (!Renderer::installed()) return;
    // Every clip in play binds its bones before any pose is sized.
    for (int L = 0; L < static_cast<int>(_layers.size()); ++L) {
        const LayerRun& r = _layers[static_cast<std::size_t>(L)];
        if (const auto& c = ClipOf(L, r.state)) Bind(c);
        if (r.fromState >= 0)
            if (const auto& c = ClipOf(L, r.fromState)) Bind(c);
    }
    _final.assign(_bones.size(), Pose{});
    for (std::size_t i = 0; i < _bones.size(); ++i) {
        // The pose starts from rest with nothing marked, so unanimated parts already hold the
        // value to return to.
        _final[i] = _bones[i].rest;
        _final[i].mask = 0;
    }
    for (int L = 0; L < static_cast<int>(_layers.size()); ++L) {
        const float w = L == 0 ? 1.0f : _layers[static_cast<std::size_t>(L)].weight;
        if (w <= 0 || _layers[static_cast<std::size_t>(L)].state < 0) continue;
        LayerPose(L, _layerPose);
        for (std::size_t i = 0; i < _bones.size() && i < _layerPose.size(); ++i) {
            const Pose& p = _layerPose[i];
            Pose& f = _final[i];
            // An upper layer changes only the parts it animates, mixing from the result of the
            // layers below. At weight 0.5 a height of 1 below and 2 here gives 1.5.
            if (p.mask & 1) f.pos = Lerp(f.pos, p.pos, w);
            if (p.mask & 2) f.rot = glm::slerp(f.rot, p.rot, w);
            if (p.mask & 4) f.scale = Lerp(f.scale, p.scale, w);
            f.mask |= p.mask;
        }
    }
    for (std::size_t i = 0; i < _bones.size(); ++i) {
        Bone& b = _bones[i];
        Transform* t = b.transform.get();
        if (!t) continue;
        // The bits build up and stay. A part animated once is written from then on, while a part
        // never animated stays free for other code to move.
        b.everAnimated |= _final[i].mask;
        // Parts no clip in play animates go back to how they were found.
        if ((b.everAnimated & 1) && t->localPosition() != _final[i].pos) t->SetLocalPosition(_final[i].pos);
        if ((b.everAnimated & 2) && t->localRotation() != _final[i].rot) t->SetLocalRotation(_final[i].rot);
        if ((b.everAnimated & 4) && t->localScale() != _final[i].scale) t->SetLocalScale(_final[i].scale);
    }
}

}  // namespace engine
