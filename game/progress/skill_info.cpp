/*
 * Derives a skill's level, power and artwork from its id and its number of copies. Template values
 * are read through ReadTemplate on the first call of skill() and then kept in the SkillInfo, so
 * attack, impact, cooldown and power share one cached copy.
 */
#include "game/progress/skill_info.hpp"

#include <algorithm>
#include <cmath>

#include "game/ports/skill_port.hpp"
#include "game/progress/skill_manager.hpp"

namespace gameplay {

namespace {

// The template's data may hold the skill's fields at its top level or inside the component that
// carries them; the first object with the damage field is the skill's.
const nlohmann::json* FindSkillFields(const nlohmann::json& j, int depth = 0) {
    // The root is depth 0, so fields nested more than eight levels down are not found.
    if (depth > 8) return nullptr;
    if (j.is_object()) {
        if (j.contains("_damagePoint") || j.contains("cooldownTimes")) return &j;
        for (const auto& [k, v] : j.items())
            if (auto* found = FindSkillFields(v, depth + 1)) return found;
    } else if (j.is_array()) {
        for (const auto& v : j)
            if (auto* found = FindSkillFields(v, depth + 1)) return found;
    }
    return nullptr;
}

float Number(const nlohmann::json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

}  // namespace

// Each ten copies add a level: counts 0 to 9 give 1, 10 gives 2, and 90 or more give 10. A
// negative count is taken as 0.
int SkillInfo::CalculateLevel(int count) { return std::min(maxLevel, std::max(count, 0) / maxCount + 1); }

std::string SkillInfo::IconPath(int id) { return "Skills/Icon/skill_" + std::to_string(id); }
std::string SkillInfo::TemplatePath(int id) { return "Skills/skill_" + std::to_string(id); }

std::shared_ptr<const engine::Image> SkillInfo::icon() const {
    if (!_icon) _icon = GetSkillIcon(id);
    return _icon;
}

const SkillTemplate& SkillInfo::skill() const {
    // An empty template is cached too, so a missing resource is not looked up again, whereas a
    // null icon is retried on each call.
    if (!_skill) _skill = ReadTemplate(id);
    return *_skill;
}

int SkillInfo::PowerAt(int level) const {
    const SkillTemplate& t = skill();
    // A delay of 0.5 doubles the damage part: damage 20 and impact 8 then give 10 + 2 = 12 per
    // level, so 36 at level 3. Truncating before the multiplication keeps power proportional to
    // the level.
    float m = t._isMultipleHits && t._multiHitDelay > 0 ? 1.0f / t._multiHitDelay : 1.0f;
    return level * static_cast<int>(std::trunc(t._damagePoint * m * 0.25f + t._atkImpact * 0.25f));
}

std::string SkillInfo::GetSkillName(int id) {
    const SkillInfo* info = SkillManager::GetSkillInfo(id);
    return info ? info->name : std::string();
}

std::shared_ptr<const engine::Image> SkillInfo::GetSkillIcon(int id) { return engine::Resources::LoadImage(IconPath(id)); }

SkillTemplate SkillInfo::ReadTemplate(int id) {
    if (const auto& templateReader = SkillPort::Current().templateReader) return templateReader(id);
    SkillTemplate t;
    t.id = id;
    std::string path = TemplatePath(id);
    auto data = engine::Resources::LoadJson(path);
    if (!data) return t;  // Resources has said it is missing
    // Set before the fields are searched for, so a template without them still counts as present,
    // with zero values.
    t.path = path;
    if (const nlohmann::json* f = FindSkillFields(*data)) {
        t._damagePoint = Number(*f, "_damagePoint", 0);
        t._atkImpact = Number(*f, "_atkImpact", 0);
        t.cooldownTimes = Number(*f, "cooldownTimes", 0);
        t._multiHitDelay = Number(*f, "_multiHitDelay", 0);
        if (auto it = f->find("_isMultipleHits"); it != f->end() && it->is_boolean()) t._isMultipleHits = it->get<bool>();
        if (auto it = f->find("skillAnimation"); it != f->end()) t.skillAnimation = it->is_string() ? it->get<std::string>() : it->dump();
    }
    return t;
}

const std::string& SkillInfo::LastUpdatedInfo::name() const {
    static const std::string kNone;
    return skillInfo ? skillInfo->name : kNone;
}

}  // namespace gameplay
