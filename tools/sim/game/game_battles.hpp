#pragma once
// The game's own battle, played in this process: the "GamePlay" scene built as the game builds it
// (stage, battle controller, camera rig, sounds, the headless battle interface), stepped frame by
// frame with no window, no renderer and no sleeping, and an AI controller on every fighter,
// the player's included. Only the battle scene is built, not the app around it (boot, loading
// screen, services): that is what makes one battle take a few tens of milliseconds.
#include <filesystem>
#include <memory>
#include <string>

#include "tools/sim/battle_runner.hpp"

namespace sim {

// None (with `error`) when the game's assets cannot be found. `assets` empty: the build's own.
std::unique_ptr<BattleRunner> MakeGameBattles(const std::filesystem::path& assets, std::string& error);

// For programs that play many battles in process (the benchmarks): the battles made once, on the
// first call; a game that cannot be loaded ends the process, naming `who` and the reason.
BattleRunner& SharedGameBattles(const std::filesystem::path& assets, const char* who);

}  // namespace sim
