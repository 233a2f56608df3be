#pragma once
// The player's skill collection: copies owned and levels, the draw level, single and ten draws,
// grants and the list of what the latest grant changed, the AI's skill choice and the level
// scaling of a skill's damage, impact and cooldown. The collection is the one piece of progress
// kept in a file ("/skill_data.json" in the data folder); names, descriptions and rarities always
// follow the built-in collection "Data/skill_data".
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/progress/saved_value.hpp"
#include "game/progress/skill_info.hpp"

namespace gameplay {

class SkillManager {
public:
    struct SkillData {
        int gacha_lv = 1;
        int gacha_count = 0;
        std::vector<SkillInfo> skills;
    };

    static inline std::optional<SkillData> skillData;
    static std::filesystem::path dataPath();  // data folder + "/skill_data.json"
    static inline std::array<float, 3> gachaChance = {100, 0, 0};
    static inline std::vector<SkillInfo::LastUpdatedInfo> last_GotSkill_list;

    static constexpr const char* kBuiltInPath = "Data/skill_data";
    static constexpr const char* kFileName = "/skill_data.json";

    static void Load();
    static void Save();
    static void CheckAndUpdateSkillData();
    static void ResetData();

    static int totalSkills();
    static std::vector<SkillInfo>& skillList();
    static int gachaLv();
    static int gachaCount();
    static int gachaNextLevelUp() { return gachaLv() * (gachaLv() + 4); }

    // The coin price of a ten-draw: the remote value "skill_gacha_price", 2500 by default.
    static int gachaPrice();

    static bool tutorialPassed() { return _tutPassed.passed(); }
    static void SetTutorialPassed(bool passed) { _tutPassed.Set(passed); }

    static SkillTemplate GetSkillByID(int id);
    static SkillInfo* GetSkillInfo(int id);

    static SkillInfo* GachaSkill();
    static SkillInfo* GachaSkill(int rarity);
    static std::vector<SkillInfo*> Gacha10Skills();
    static void UpdateGachaLevel();

    static void ClearLastGotSkillList();
    static void GotSkill(int id, int amount);
    static void LogGotSkillInfo();
    static void UnlockAllSkills();

    static SkillTemplate GetAISkill(int league);
    static int GetAISkillLevel(int league);

    static float DamageByLevel(int lv, float baseDmg);
    static float ImpactByLevel(int lv, float baseImpact);
    static float CooldownByLevel(int lv, float baseCooldown, int rarity);

    // Text <-> record in the file's format (members and their order as the file keeps them).
    static std::string ToJson(const SkillData& data);

    static void ResetState();  // memory back to process start (tests)

private:
    static void AddToLastGotSkillList(SkillInfo& info, int amount);
    static inline TutorialFlag _tutPassed{"skill_tutorialPassed"};
};

}  // namespace gameplay
