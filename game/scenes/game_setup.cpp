/*
 * Forwards the game's options to the scene layer, storing the content functions first and then
 * registering the scenes that run them.
 */
#include "game/scenes/game_setup.hpp"

namespace gameplay {

void RegisterGame(const GameSetupOptions& options) {
    scenes::SetGamePlayContent(options.gamePlayContent);
    scenes::SetLobbyContent(options.lobbyContent);
    scenes::SetWaitForOpponentsContent(options.waitForOpponentsContent);
    scenes::RegisterScenes({options.firstScene, options.targetFrameRate, options.sounds});
}

}  // namespace gameplay
