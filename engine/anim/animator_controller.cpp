/*
 * Builds the state machine data an Animator runs, either call by call or from JSON, and looks
 * entries up in it. Load reads a JSON resource and hands it to FromJson, which takes parameters,
 * then clips, then each layer's states and transitions, because later parts are resolved against
 * earlier ones. Transitions and conditions hold vector indices, not names, so the code here only
 * appends to those vectors and positions must stay put. A broken structure yields null with a
 * reason, while a bad single entry is dropped and the rest kept. The override set puts a second
 * table of clips, by name, in front of the controller's own.
 */
#include "engine/anim/animator_controller.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/anim/animation_clip.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/io/resources.hpp"

namespace engine {
namespace {
using nlohmann::json;

// A missing key and a value of another type both give the fallback. An empty string that is
// present is returned as it is, so callers that need a name test for empty themselves.
std::string Str(const json& j, const char* key, std::string fallback = {}) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}
float Num(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return fallback;
    float v = it->get<float>();
    // A number can be valid JSON and still not fit a float: 1e39 turns infinite in the conversion,
    // and the fallback is returned instead.
    return std::isfinite(v) ? v : fallback;
}
}  // namespace

// Returns the new parameter's index, the value AnimatorCondition::parameter holds. Names are not
// checked for repeats; FindParameter returns the first match.
int AnimatorController::AddParameter(std::string n, AnimatorParameterType type) {
    AnimatorParameter p;
    // The hash has to be taken before the next line moves `n` away.
    p.hash = Animator::StringToHash(n);
    p.name = std::move(n);
    p.type = type;
    parameters.push_back(std::move(p));
    return static_cast<int>(parameters.size()) - 1;
}

// Creates the layers up to `layer` when they do not exist yet, so a call with layer 2 on an empty
// controller adds "Base" and two named "Layer", all with weight 1. Returns the state's index
// within its layer. Repeated names are not refused here; FromJson checks for them before calling.
int AnimatorController::AddState(std::string n, std::string clip, int layer) {
    while (static_cast<int>(layers.size()) <= layer) layers.push_back({layers.empty() ? "Base" : "Layer", 1, 0, {}, {}});
    AnimatorState s;
    s.hash = Animator::StringToHash(n);
    s.name = std::move(n);
    s.clip = std::move(clip);
    auto& states = layers[static_cast<std::size_t>(layer)].states;
    states.push_back(std::move(s));
    return static_cast<int>(states.size()) - 1;
}

// Throws std::out_of_range when the layer does not exist, since at() checks the index. The
// reference is for filling in conditions and times, and holds only until another transition is
// added to the same layer, which may move the list's storage.
AnimatorTransition& AnimatorController::AddTransition(int from, int to, int layer) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    auto& list = layers.at(static_cast<std::size_t>(layer)).transitions;
    list.push_back(t);
    return list.back();
}

void AnimatorController::AddClip(std::shared_ptr<AnimationClip> clip) {
    // std::move is only a cast here; the pointer is emptied inside the assignment, after
    // clip->name has served as the key. A clip already stored under that name is replaced.
    if (clip) clips[clip->name] = std::move(clip);
}

// Lookup by name compares hashes only, so two names with the same hash count as the same
// parameter. States work the same way.
int AnimatorController::FindParameter(std::string_view n) const { return FindParameter(Animator::StringToHash(n)); }
int AnimatorController::FindParameter(int hash) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash) return static_cast<int>(i);
    return -1;
}
int AnimatorController::FindState(int layer, std::string_view n) const { return FindState(layer, Animator::StringToHash(n)); }
int AnimatorController::FindState(int layer, int hash) const {
    // A layer out of range reads as "not found", so callers may pass an unchecked layer.
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    auto& states = layers[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].hash == hash) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AnimationClip> AnimatorController::FindClip(std::string_view clipName) const {
    auto it = clips.find(clipName);
    return it != clips.end() ? it->second : nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json& j, std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<AnimatorController> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (!j.is_object()) return fail("a controller is a JSON object");
    auto c = std::make_shared<AnimatorController>();
    c->name = Str(j, "name");

    if (auto it = j.find("parameters"); it != j.end() && it->is_array()) {
        for (const json& p : *it) {
            // An entry that is not an object gets an empty name and so falls into the same skip as
            // a nameless one.
            std::string n = p.is_object() ? Str(p, "name") : "";
            std::string type = p.is_object() ? Str(p, "type", "bool") : "";
            if (n.empty()) {
                Log::Warning("anim: controller '{}': skipped a parameter without a name", c->name);
                continue;
            }
            AnimatorParameterType t;
            if (type == "bool") t = AnimatorParameterType::Bool;
            else if (type == "trigger") t = AnimatorParameterType::Trigger;
            else if (type == "float") t = AnimatorParameterType::Float;
            else if (type == "int") t = AnimatorParameterType::Int;
            else {
                Log::Warning("anim: controller '{}': parameter '{}' has unknown type '{}'; skipped", c->name, n, type);
                continue;
            }
            int idx = c->AddParameter(n, t);
            auto d = p.find("default");
            if (d != p.end()) {
                auto& par = c->parameters[static_cast<std::size_t>(idx)];
                // The default goes by the JSON value's type, not the parameter's: a boolean sets
                // only defaultBool, a number sets both numeric fields, so 2.7 gives 2.7 as float
                // and 2 as int.
                if (d->is_boolean()) par.defaultBool = d->get<bool>();
                else if (d->is_number()) par.defaultFloat = d->get<float>(), par.defaultInt = static_cast<int>(d->get<double>());
            }
        }
    }

    if (auto it = j.find("clips"); it != j.end() && it->is_object()) {
        for (auto& [clipName, value] : it->items()) {
            std::shared_ptr<AnimationClip> clip;
            if (value.is_string()) clip = AnimationClip::Load(value.get<std::string>());
            else if (value.is_object()) clip = AnimationClip::FromJson(value);
            if (!clip) {
                Log::Warning("anim: controller '{}': clip '{}' could not be loaded", c->name, clipName);
                continue;
            }
            // Stored under the table's key, not the clip's own name, because states refer to the
            // key. An entry that failed to load is not stored, so a state naming it still gets the
            // "anim/" attempt below.
            c->clips[clipName] = clip;
        }
    }

    auto layers = j.find("layers");
    if (layers == j.end() || !layers->is_array() || layers->empty()) return fail("a controller needs at least one layer");
    for (std::size_t li = 0; li < layers->size(); ++li) {
        const json& L = (*layers)[li];
        if (!L.is_object()) return fail("a layer is a JSON object");
        AnimatorLayer layer;
        layer.name = Str(L, "name", li == 0 ? "Base" : "Layer");
        // Without a weight the first layer counts fully and later ones start at 0, unlike layers
        // made by AddState, which start at 1.
        layer.defaultWeight = Num(L, "weight", li == 0 ? 1.0f : 0.0f);
        // Pushed before its states are read, because FindState and AddState work on c->layers.
        // From here on c->layers[li] is the one to change; `layer` is just a copy.
        c->layers.push_back(layer);
        const int lidx = static_cast<int>(li);
        if (auto st = L.find("states"); st != L.end() && st->is_array()) {
            for (const json& s : *st) {
                std::string n = s.is_object() ? Str(s, "name") : "";
                if (n.empty() || c->FindState(lidx, n) >= 0) {
                    Log::Warning("anim: controller '{}': skipped a state without a name or with a repeated one", c->name);
                    continue;
                }
                // Skipped states take up no index: "Idle", "Idle", "Run" leaves Run at 1.
                // Transitions are therefore resolved by name, after all the layer's states are in.
                int si = c->AddState(n, Str(s, "clip"), lidx);
                c->layers[li].states[static_cast<std::size_t>(si)].speed = Num(s, "speed", 1);
            }
        }
        // defaultState falls back to 0 below, which needs at least one state to point at.
        if (c->layers[li].states.empty()) return fail("layer '" + c->layers[li].name + "' has no states");
        std::string def = Str(L, "default");
        int defIdx = def.empty() ? 0 : c->FindState(lidx, def);
        if (defIdx < 0) {
            Log::Warning("anim: controller '{}': default state '{}' unknown; the first state is used", c->name, def);
            defIdx = 0;
        }
        c->layers[li].defaultState = defIdx;
        if (auto tr = L.find("transitions"); tr != L.end() && tr->is_array()) {
            for (const json& t : *tr) {
                if (!t.is_object()) continue;
                std::string from = Str(t, "from"), to = Str(t, "to");
                int fromIdx = from == "any" ? -1 : c->FindState(lidx, from);
                int toIdx = c->FindState(lidx, to);
                // -1 means both "any" and "not found" in fromIdx, hence the second look at the
                // word itself. "any" is reserved: a state of that name cannot be given as a
                // source.
                if ((fromIdx < 0 && from != "any") || toIdx < 0) {
                    Log::Warning("anim: controller '{}': transition {} -> {} names an unknown state; skipped", c->name, from, to);
                    continue;
                }
                AnimatorTransition tx;
                tx.from = fromIdx;
                tx.to = toIdx;
                tx.duration = std::max(0.0f, Num(t, "duration", 0));
                // A number here, even 0, turns the exit time on; any other type leaves it off, as
                // if the key were absent.
                if (auto e = t.find("exitTime"); e != t.end() && e->is_number()) {
                    tx.hasExitTime = true;
                    tx.exitTime = std::max(0.0f, e->get<float>());
                }
                if (auto s = t.find("canTransitionToSelf"); s != t.end() && s->is_boolean()) tx.canTransitionToSelf = s->get<bool>();
                bool ok = true;
                if (auto conds = t.find("conditions"); conds != t.end() && conds->is_array()) {
                    for (const json& cj : *conds) {
                        std::string param = cj.is_object() ? Str(cj, "param") : "", mode = cj.is_object() ? Str(cj, "mode", "if") : "";
                        AnimatorCondition cond;
                        cond.parameter = c->FindParameter(param);
                        cond.threshold = cj.is_object() ? Num(cj, "threshold", 0) : 0;
                        if (mode == "if") cond.mode = AnimatorConditionMode::If;
                        else if (mode == "ifnot") cond.mode = AnimatorConditionMode::IfNot;
                        else if (mode == "greater") cond.mode = AnimatorConditionMode::Greater;
                        else if (mode == "less") cond.mode = AnimatorConditionMode::Less;
                        else if (mode == "equals") cond.mode = AnimatorConditionMode::Equals;
                        else if (mode == "notequal") cond.mode = AnimatorConditionMode::NotEqual;
                        else cond.parameter = -1;
                        // An unknown parameter and an unknown mode both arrive here as -1. The
                        // whole transition is dropped, because without the bad condition it would
                        // fire more readily than written.
                        if (cond.parameter < 0) {
                            Log::Warning("anim: controller '{}': transition {} -> {}: bad condition {}; transition skipped",
                                         c->name, from, to, cj.dump());
                            ok = false;
                            break;
                        }
                        tx.conditions.push_back(cond);
                    }
                }
                // A transition with neither conditions nor an exit time would fire every frame.
                if (ok && tx.conditions.empty() && !tx.hasExitTime) {
                    Log::Warning("anim: controller '{}': transition {} -> {} has no condition and no exit time; skipped", c->name,
                                 from, to);
                    ok = false;
                }
                if (ok) c->layers[li].transitions.push_back(std::move(tx));
            }
        }
        // Clips the states name but the "clips" table does not: anim/<name>.
        for (const AnimatorState& s : c->layers[li].states) {
            // Clips from the table or an earlier layer are reused. If the load fails, the state
            // stays and FindClip returns null for its clip.
            if (s.clip.empty() || c->clips.count(s.clip)) continue;
            if (auto clip = AnimationClip::Load("anim/" + s.clip)) c->clips[s.clip] = clip;
        }
    }
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(std::string_view path) {
    auto j = Resources::LoadJson(path);
    if (!j) return nullptr;
    std::string error;
    auto c = FromJson(*j, &error);
    if (!c) Log::Error("anim: '{}' is not an animator controller: {}", path, error);
    return c;
}

AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<const AnimatorController> controller)
    : _controller(std::move(controller)) {
    // Tests the member, since the argument has been moved from. Without a controller the set
    // starts empty and Get knows only what Set has put in.
    if (!_controller) return;
    for (const AnimatorLayer& layer : _controller->layers)
        for (const AnimatorState& state : layer.states)
            if (!state.clip.empty()) _overrides.try_emplace(state.clip);
}

// Null clears an override but keeps its slot for the next swap; null for a name without a slot
// adds nothing. The version grows on each call, even if the clip is the same.
void AnimatorOverrideController::Set(const std::string& clipName, std::shared_ptr<AnimationClip> clip) {
    if (auto it = _overrides.find(clipName); it != _overrides.end()) it->second = std::move(clip);
    else if (clip) _overrides.emplace(clipName, std::move(clip));
    ++_version;
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::Get(std::string_view clipName) const {
    // An empty slot means "not overridden", so finding the name is not enough and the lookup goes
    // on to the controller's clip.
    if (auto it = _overrides.find(clipName); it != _overrides.end() && it->second) return it->second;
    return _controller ? _controller->FindClip(clipName) : nullptr;
}

}  // namespace engine
