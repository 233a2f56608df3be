#pragma once
// A skill template as data: the JSON under "Skills/skill_" + id that the template builder turns
// into a skill object, and the few values a skill slot needs before any copy exists (type,
// rarity, cooldown, the user's clip, the prop). The library reads each template once.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/progress/skill_info.hpp"
#include "game/skill/skill_clip.hpp"
#include "game/skill/skill_types.hpp"

namespace gameplay {

struct SkillTemplateData {
    int id = 0;
    std::string path;  // "Skills/skill_" + id, the template's resource path
    std::shared_ptr<const nlohmann::json> json;

    SkillType skillType = SkillType::Closed;
    int rarity = 1;
    float cooldownTimes = 1;
    float damagePoint = 0;
    float atkImpact = 1;
    bool isMultipleHits = false;
    float multiHitDelay = 0;
    std::shared_ptr<const SkillClip> skillAnimation;
    std::string skillProp;  // template of the prop shown on the user; empty for none
    int propAttachPart = 0;

    // The collection's name for this id (the cooldown components are named after it).
    std::string name() const;
    // What the collection screens and the power formula read.
    SkillTemplate ToCollectionTemplate() const;

    // The member of the template that holds the Skill component's fields.
    const nlohmann::json& skillFields() const;
    // A behaviour's block ("SkillTrigger", "Skill_FrostSpike", ...) or null when it has none.
    const nlohmann::json* Component(std::string_view name) const;

    // Reads the template's values from its JSON; null (with a warning) when it is not a template.
    static std::shared_ptr<const SkillTemplateData> FromJson(std::shared_ptr<const nlohmann::json> json,
                                                             std::string path);
};

class SkillLibrary {
public:
    static constexpr const char* kFolder = "Skills";
    static constexpr const char* kPrefix = "Skills/skill_";

    // The template of a skill id, read on first use; null when there is none.
    static std::shared_ptr<const SkillTemplateData> Get(int id);
    // By resource path "Skills/skill_<id>"; null for anything else.
    static std::shared_ptr<const SkillTemplateData> Get(std::string_view path);
    // The ids of every template in the assets, ascending.
    static std::vector<int> ListIds();
    // The id in a template path, if it is one.
    static std::optional<int> IdOfPath(std::string_view path);
    // Puts a template read elsewhere (a test's, a tool's) in place of the assets' one.
    static void Put(std::shared_ptr<const SkillTemplateData> data);
    static void Clear();
};

}  // namespace gameplay
