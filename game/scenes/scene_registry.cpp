/*
 * Ties scene names and build indices to their builder functions in the engine's scene manager. The
 * battle, lobby and waiting-panel content sits in one shared store that the setters write and the
 * builders read when they run, so content handed in after registration still counts if it arrives
 * before the scene is built.
 */
#include "engine/audio/builtin_sounds.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/core/scene.hpp"
#include "game/flow/game_scene_manager.hpp"
#include "game/scenes/scenes.hpp"

namespace gameplay::scenes {

namespace {
struct Contents {
    Content gamePlay;
    Content lobby;
    PanelContent waitForOpponents;
};
// Made on first use, so a setter works even when called during another file's static
// initialisation.
Contents& C() {
    static Contents c;
    return c;
}
}  // namespace

void SetGamePlayContent(Content content) { C().gamePlay = std::move(content); }
void SetLobbyContent(Content content) { C().lobby = std::move(content); }
void SetWaitForOpponentsContent(PanelContent content) { C().waitForOpponents = std::move(content); }

void BuildGamePlay(engine::Scene& scene) {
    if (C().gamePlay) C().gamePlay(scene);
}

void BuildLobby(engine::Scene& scene) {
    if (C().lobby) C().lobby(scene);
}

namespace detail {
void FillWaitForOpponents(engine::GameObject& panel) {
    if (C().waitForOpponents) C().waitForOpponents(panel);
}
}  // namespace detail

void RegisterScenes(const GameInitSettings& settings) {
    using Index = GameManager::SceneBuildIndex;
    using Names = GameSceneManager::SceneName;
    // A copy, since the caller's settings are const and a default bank may have to be put in. The
    // GameInit lambda captures it by value, which keeps the bank alive for as long as the scene
    // stays registered.
    GameInitSettings init = settings;
    if (!init.sounds) {
        init.sounds = std::make_shared<engine::SoundBank>();
        engine::AddBuiltinSounds(*init.sounds);
    }
    engine::SceneManager::Register(Names::boot, static_cast<int>(Index::Boot), BuildBoot);
    engine::SceneManager::Register(Names::init, static_cast<int>(Index::GameInit),
                                   [init](engine::Scene& s) { BuildGameInit(s, init); });
    engine::SceneManager::Register(Names::gamePlay, static_cast<int>(Index::GamePlay), BuildGamePlay);
    engine::SceneManager::Register(Names::lobby, static_cast<int>(Index::Lobby), BuildLobby);
    engine::SceneManager::Register(Names::loading, -1, BuildLoading);
}

}  // namespace gameplay::scenes
