/*
 * Installs the game's modules on the first call and, on every call, sets the layers and fills the
 * skill and battle ports again.
 */
#include "tools/sim/game/battle_wiring.hpp"

#include "game/fighter/physics_layers.hpp"
#include "game/setup/game_modules.hpp"
#include "game/skill/skill_layers.hpp"

namespace sim {

void WireBattleModules() {
    static bool installed = false;
    if (!installed) {
        gameplay::InstallGameModules({true});
        installed = true;
    }
    gameplay::PhysicsLayers::Setup();
    gameplay::SkillLayers::Setup();
    gameplay::InstallSkillPort();
    gameplay::InstallBattlePort({true});
}

}  // namespace sim
