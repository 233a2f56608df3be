/*
 * Connects skills to the rest of the game: it sets up collisions and registers templates at
 * start-up, gives fighters their skill component, and converts library data into the templates
 * that fill their slots.
 */
#include "game/skill/skill_module.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/fighter/player.hpp"
#include "game/progress/skill_info.hpp"
#include "game/skill/player_skill.hpp"
#include "game/skill/skill_layers.hpp"
#include "game/skill/skill_prefabs.hpp"
#include "game/skill/skill_template_data.hpp"

namespace gameplay {

void SkillModule::AddSkillComponent(engine::GameObject& fighter) { fighter.AddComponent<PlayerSkill>(); }

SkillTemplate SkillModule::ReadTemplate(int id) {
    if (auto data = SkillLibrary::Get(id)) return data->ToCollectionTemplate();
    // An unknown id yields a template with nothing but the id set.
    SkillTemplate none;
    none.id = id;
    return none;
}

void SkillModule::SetSkillSlot(Player& fighter, int slot, const SkillTemplate& skill, int lv) {
    // The cast gives null both for a fighter without a skill component and for one of another
    // type.
    auto* skills = dynamic_cast<PlayerSkill*>(fighter.playerSkill());
    if (!skills) {
        engine::Log::Warning("[gameplay] fighter {} has no skill slots", fighter.gameObject().name());
        return;
    }
    if (skill)
        skills->SetSlot(slot, skill, lv);
    else
        skills->SetSlot(slot, nullptr, 0);
}

int SkillModule::Register() {
    SkillLayers::Setup();
    return SkillPrefabs::RegisterAll();
}

}  // namespace gameplay
