#include "tools/sim/game/battle_wiring.hpp"

#include "game/ai/ai_module.hpp"
#include "game/battle/battle_hooks.hpp"
#include "game/skill/skill_layers.hpp"
#include "game/skill/skill_module.hpp"

namespace sim {

void WireBattleModules() {
    static bool registered = false;
    if (!registered) {
        gameplay::SkillModule::Register();
        gameplay::AIModule::Register();
        registered = true;
    }
    gameplay::SkillLayers::Setup();
    gameplay::SkillModule::PutSkillComponentOnFighters();
    gameplay::AIModule::InstallBattleHooks();
    gameplay::BattleHooks::aiPlaysPlayer = true;
}

}  // namespace sim
