#pragma once
// The game's one entry point for the application: registers the scenes (and what fills them) and
// names the scene to load first.
#include <memory>

#include "game/flow/game_manager.hpp"
#include "game/flow/game_scene_manager.hpp"
#include "game/scenes/scenes.hpp"

namespace engine {
class SoundBank;
}

namespace gameplay {

struct GameSetupOptions {
    // Where a returning player starts: a ranked battle at once, or the lobby.
    GameManager::GameState firstScene = GameManager::GameState::GamePlay;
    int targetFrameRate = 60;
    // The game's clips; null: the built-in recipes, synthesised on first use.
    std::shared_ptr<engine::SoundBank> sounds;
    // What fills the battle and the lobby scenes, and the loading screen's waiting panel; left
    // empty, they load and stay empty. RegisterGame hands in all three (an empty one clears what
    // was there), so a subsystem that registers its content itself does so afterwards.
    scenes::Content gamePlayContent;
    scenes::Content lobbyContent;
    scenes::PanelContent waitForOpponentsContent;
};

inline constexpr const char* kFirstSceneName = GameSceneManager::SceneName::boot;

void RegisterGame(const GameSetupOptions& options = {});

}  // namespace gameplay
