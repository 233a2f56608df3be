#include "game/ai/ai_module.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "game/ai/ai_control.hpp"
#include "game/battle/battle_hooks.hpp"
#include "game/battle/game_play.hpp"
#include "game/fighter/player.hpp"
#include "game/skill/player_skill.hpp"
#include "game/skill/skill_targets.hpp"

namespace gameplay {

void AIModule::Register() {
    AIControl::RegisterTemplate();
    InstallBattleHooks();
}

void AIModule::InstallBattleHooks() {
    BattleHooks::setSkillSlot = [](Player& fighter, int slot, const SkillTemplate& skill, int lv) {
        auto* skills = dynamic_cast<PlayerSkill*>(fighter.playerSkill());
        if (!skills) {
            engine::Log::Warning("[gameplay] fighter {} has no skill slots", fighter.gameObject().name());
            return;
        }
        if (skill)
            skills->SetSlot(slot, skill, lv);
        else
            skills->SetSlot(slot, nullptr, 0);
    };
    BattleHooks::createAI = [](Player& fighter, const std::string& name, bool canUseSkill, float responseTime) {
        AIHandle handle;
        engine::GameObject* g = engine::Instantiate(AIControl::kTemplate);
        AIControl* ai = g ? g->GetComponent<AIControl>() : nullptr;
        if (!ai) return handle;
        ai->InitPlayer(&fighter);
        g->SetName(name);
        ai->m_canUseSkill = canUseSkill;
        ai->m_responseTime = responseTime;
        g->SetActive(false);
        engine::Ref<AIControl> ref(ai);
        handle.control = ai;
        handle.play = [ref] {
            if (AIControl* a = ref.get()) a->Play();
        };
        handle.stop = [ref] {
            if (AIControl* a = ref.get()) a->Stop();
        };
        return handle;
    };
    SkillTargets::closest = [](Player& me) -> Player* {
        GamePlay* battle = GamePlay::Instance;
        return battle ? battle->GetClosedTarget(&me) : nullptr;
    };
    SkillTargets::random = [](Player* exclude) -> Player* {
        GamePlay* battle = GamePlay::Instance;
        return battle ? battle->GetRandomTarget(exclude) : nullptr;
    };
}

}  // namespace gameplay
