#include "game/skill/skill_module.hpp"

#include "engine/core/game_object.hpp"
#include "game/fighter/fighter_prefab.hpp"
#include "game/progress/skill_info.hpp"
#include "game/skill/player_skill.hpp"
#include "game/skill/skill_layers.hpp"
#include "game/skill/skill_prefabs.hpp"
#include "game/skill/skill_template_data.hpp"

namespace gameplay {

void SkillModule::PutSkillComponentOnFighters() {
    FighterPrefab::addSkillComponent = [](engine::GameObject& fighter) { fighter.AddComponent<PlayerSkill>(); };
}

void SkillModule::InstallTemplateReader() {
    SkillInfo::templateReader = [](int id) {
        if (auto data = SkillLibrary::Get(id)) return data->ToCollectionTemplate();
        SkillTemplate none;
        none.id = id;
        return none;
    };
}

int SkillModule::Register() {
    SkillLayers::Setup();
    PutSkillComponentOnFighters();
    InstallTemplateReader();
    return SkillPrefabs::RegisterAll();
}

}  // namespace gameplay
