#pragma once
// One skill of the player's collection: what it is (id, name, description, rarity, taken from the
// built-in collection) and how many copies the player owns, which sets its level.
#include <memory>
#include <optional>
#include <string>

#include "engine/io/resources.hpp"

namespace gameplay {

// A skill template is the template registered under "Skills/skill_" + id; the collection only
// needs the few values it shows and scales.
struct SkillTemplate {
    int id = -1;
    std::string path;  // resource path of the template; empty for none
    float _damagePoint = 0;
    float _atkImpact = 0;
    float cooldownTimes = 0;
    std::string skillAnimation;
    bool _isMultipleHits = false;
    float _multiHitDelay = 0;

    explicit operator bool() const { return !path.empty(); }
};

class SkillInfo {
public:
    int id = 0;
    std::string name;
    std::string desc;
    int rarity = 1;
    int count = 0;

    static constexpr int maxCount = 10;
    static constexpr int maxLevel = 10;

    static int CalculateLevel(int count);
    int lv() const { return CalculateLevel(count); }
    bool isMaxed() const { return lv() >= maxLevel; }

    std::shared_ptr<const engine::Image> icon() const;
    const SkillTemplate& skill() const;
    float attack() const { return skill()._damagePoint; }
    float impact() const { return skill()._atkImpact; }
    float cooldown() const { return skill().cooldownTimes; }
    const std::string& skillAnimation() const { return skill().skillAnimation; }
    int power() const { return PowerAt(lv()); }
    int PowerAt(int level) const;

    // The collection's name for a skill id; empty when the collection has no such skill.
    static std::string GetSkillName(int id);
    static std::shared_ptr<const engine::Image> GetSkillIcon(int id);
    static std::string IconPath(int id);      // "Skills/Icon/skill_" + id
    static std::string TemplatePath(int id);  // "Skills/skill_" + id

    // Reads a template's values: through the skill port's templateReader when the skill module
    // is connected, else from the template's JSON data, wherever the template keeps the skill
    // component's fields.
    static SkillTemplate ReadTemplate(int id);

    // What one grant changed for one skill (the result screens list these).
    struct LastUpdatedInfo {
        const SkillInfo* skillInfo = nullptr;
        int lv_before = 1;
        int count_before = 0;
        int count = 0;

        int id() const { return skillInfo ? skillInfo->id : -1; }
        const std::string& name() const;
        std::shared_ptr<const engine::Image> icon() const { return skillInfo ? skillInfo->icon() : nullptr; }
        int lv() const { return CalculateLevel(count); }
        bool isNew() const { return count_before == 0 && count > 0; }
        bool isLvUp() const { return lv_before < lv(); }
        int pow_before() const { return skillInfo ? skillInfo->PowerAt(lv_before) : 0; }
        int pow() const { return skillInfo ? skillInfo->PowerAt(lv()) : 0; }
    };

private:
    mutable std::shared_ptr<const engine::Image> _icon;
    mutable std::optional<SkillTemplate> _skill;
};

}  // namespace gameplay
