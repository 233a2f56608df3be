#pragma once
// Everything the game registers once per process, and the seams between its modules (game_ports),
// connected in one place. The application and the simulator call InstallGameModules, then
// RegisterGame with DefaultGameSetup.
#include <memory>

#include "game/scenes/game_setup.hpp"
#include "game/setup/game_ports.hpp"

namespace engine {
class SoundBank;
}

namespace gameplay {

void InstallGameModules(AIPlayerOptions aiPlayer = {});
GameSetupOptions DefaultGameSetup(std::shared_ptr<engine::SoundBank> sounds);

}  // namespace gameplay
