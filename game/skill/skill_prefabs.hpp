#pragma once
// The skill templates: every "Skills/skill_<id>" data file becomes a registered template whose
// builder puts the skill object together (rigid body, hit box, behaviours, look); effects and props
// named by the templates are registered beside them.
//
// A template file holds one member per part of the object, each optional but "Skill":
//   "Skill"                  the Skill component's fields by name; "skillType" and
//                            "_impactDirection" by name or number; "skillAnimation" the user's
//                            clip {name, length, events [{time, function}], curves (pose keys for
//                            the animator: pivot -> [[time, [x, y, z] degrees]...])}; effect fields
//                            and "triggerEffect" a path ("Skills/Effects/<name>") or an effect
//                            written in place; "skillProp" a prop {attachPart, showTime, endTime,
//                            position, rotation, look}
//   "Rigidbody"              {isKinematic (true), useGravity (false), mass}
//   "SkillHitBox", "Solid"   a trigger volume that deals the hits, a solid collider that lands:
//                            {shape sphere | box | capsule, radius, size, height, direction, center,
//                            child (a child object's name), position}
//   "SkillMovePlayer", "SkillTrigger", "SkillTriggerOnContact" (triggerLayer as a list of layers),
//   "Skill_FrostSpike" (with a "trail" effect), "Skill_Invisible", "Skill_SteelTitan" {color}
//   "look"                   primitives [{name, shape, position, rotation, scale, color, alpha,
//                            glow, emission, unlit, parts}]
// An effect: particle settings {burst, rate, looping, duration, lifetime, speed, size, color,
// endColor, endSize, gravity, drag, shape, radius, angle, space, max} or "layers" of them, a "look",
// and "destroyAfter" seconds for one-shot effects.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
}

namespace gameplay {

struct SkillTemplateData;

struct SkillPrefabs {
    // Shared effects, one per member of this data file: "Skills/Effects/<name>".
    static constexpr const char* kSharedEffects = "Skills/Effects/effects";
    static constexpr const char* kEffectsPrefix = "Skills/Effects/";

    // Registers every template found in the assets; returns how many skills.
    static int RegisterAll();
    // Registers one template (and its inline effects and prop); false when it cannot be read.
    static bool Register(int id);

    static void Build(engine::GameObject& root, const SkillTemplateData& data);
    static void BuildEffect(engine::GameObject& root, const nlohmann::json& effect, std::string_view source);
    static void BuildProp(engine::GameObject& root, const nlohmann::json& prop, std::string_view source);
    // Primitive shapes with their own materials under `parent`: [{"shape", "position", "scale", ...}].
    static void BuildLook(engine::GameObject& parent, const nlohmann::json& parts, std::string_view source);
};

}  // namespace gameplay
