#pragma once
// What fills the "GamePlay" scene: the battle controller, the camera rig, the stage, the battle
// sounds and the interface, with the templates they create from. The game's flow builds the scene
// and hands this in as its content:
//
//   gameplay::GameSetupOptions setup;
//   setup.gamePlayContent = [](engine::Scene& s) { gameplay::BuildGamePlayScene(s, {sounds, hud}); };
//   setup.waitForOpponentsContent = gameplay::BuildWaitForOpponentsPanel;
//   gameplay::RegisterGame(setup);
#include <functional>
#include <memory>

namespace engine {
class GameObject;
class Scene;
class SoundBank;
}  // namespace engine

namespace gameplay {

struct BattleSceneOptions {
    // The game's clips; null: the built-in recipes, each synthesised when first asked for.
    std::shared_ptr<engine::SoundBank> sounds;
    // Builds the battle's interface (an object with an IBattleUI); empty: HeadlessBattleUI.
    std::function<void(engine::Scene&)> hud;
};

// The names the scene's objects go by.
struct BattleSceneNames {
    static constexpr const char* kGamePlay = "GamePlay";
    static constexpr const char* kMainCamera = "Main Camera";
    static constexpr const char* kTargetGroup = "CM_TargetGroup";
    static constexpr const char* kMainVCam = "CM_Main";
    static constexpr const char* kIntroVCam = "CM_Intro";
    static constexpr const char* kCameraManager = "GameCameraManager";
    static constexpr const char* kAudio = "GamePlayAudio";
    static constexpr const char* kUI = "BattleUI";
};

// Registers what a battle instantiates (fighter, stage, effects) unless already registered, sets
// up the physics layers, and gives fighters empty skill slots while no skill module provides them.
void RegisterBattleTemplates();
// The built-in recipes, one bank for the run, each clip synthesised when first asked for: what a
// scene plays when the game hands in no clips of its own.
std::shared_ptr<engine::SoundBank> BuiltInSounds();
void BuildGamePlayScene(engine::Scene& scene, const BattleSceneOptions& options = {});
// Fills the loading scene's waiting-for-opponents panel (the flow's panel content).
void BuildWaitForOpponentsPanel(engine::GameObject& panel);

}  // namespace gameplay
