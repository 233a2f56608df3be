#pragma once
// The game's scenes, one builder each: "Boot" (start-up), "GameInit" (the managers that live for
// the run), "Loading" (the transition screen), and "GamePlay" and "Lobby", whose contents are
// handed in by the subsystems that own them (the battle, the lobby) so this layer does not depend
// on them. A scene with no content handed in loads and stays empty.
#include <functional>
#include <memory>
#include <string_view>

#include "game/flow/game_manager.hpp"
#include "game/scenes/loading_screen_view.hpp"

namespace engine {
class GameObject;
class Scene;
class SoundBank;
}  // namespace engine

namespace gameplay::scenes {

using Content = std::function<void(engine::Scene&)>;
using PanelContent = std::function<void(engine::GameObject& panel)>;

struct GameInitSettings {
    GameManager::GameState firstScene = GameManager::GameState::GamePlay;
    int targetFrameRate = 60;
    // Where the music comes from; null: the built-in recipes, synthesised on first use.
    std::shared_ptr<engine::SoundBank> sounds;
};

void BuildBoot(engine::Scene& scene);
void BuildGameInit(engine::Scene& scene, const GameInitSettings& settings);
void BuildLoading(engine::Scene& scene);
void BuildGamePlay(engine::Scene& scene);
void BuildLobby(engine::Scene& scene);

// The contents of "GamePlay" and "Lobby"; an empty function leaves the scene empty.
void SetGamePlayContent(Content content);
void SetLobbyContent(Content content);
// What fills the loading screen's waiting-for-opponents panel.
void SetWaitForOpponentsContent(PanelContent content);

// Registers the five scenes with the engine under their names and build indices.
void RegisterScenes(const GameInitSettings& settings);

namespace detail {
// Runs the waiting-for-opponents content handed in, if any.
void FillWaitForOpponents(engine::GameObject& panel);
}  // namespace detail

}  // namespace gameplay::scenes
