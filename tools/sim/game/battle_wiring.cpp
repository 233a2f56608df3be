#include "tools/sim/game/battle_wiring.hpp"

#include "game/ai/ai_module.hpp"
#include "game/battle/battle_hooks.hpp"
#include "game/fighter/physics_layers.hpp"
#include "game/setup/game_modules.hpp"
#include "game/skill/skill_layers.hpp"

namespace sim {

void WireBattleModules() {
    static bool installed = false;
    if (!installed) {
        gameplay::InstallGameModules();
        installed = true;
    }
    gameplay::PhysicsLayers::Setup();
    gameplay::SkillLayers::Setup();
    gameplay::AIModule::InstallBattleHooks();
    gameplay::BattleHooks::aiPlaysPlayer = true;
}

}  // namespace sim
