#pragma once
// The skill templates: every "Skills/skill_<id>" data file becomes a registered template whose
// builder puts the skill object together (rigid body, hit box, behaviours, look); effects and props
// named by the templates are registered beside them.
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
