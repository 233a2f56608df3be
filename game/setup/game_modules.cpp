#include "game/setup/game_modules.hpp"

#include "engine/core/prefab.hpp"
#include "game/ai/ai_module.hpp"
#include "game/battle/battle_hooks.hpp"
#include "game/battle/gameplay_scene.hpp"
#include "game/hud/hud_prefabs.hpp"
#include "game/lobby/game_tutorial_guide.hpp"
#include "game/lobby/lobby_names.hpp"
#include "game/lobby/lobby_scene.hpp"
#include "game/lobby/ui_daily_rewards_popup.hpp"
#include "game/lobby/ui_loging_bonus.hpp"
#include "game/lobby/ui_notify_dot.hpp"
#include "game/fighter/fighter_prefab.hpp"
#include "game/fighter/physics_layers.hpp"
#include "game/flow/audio_manager.hpp"
#include "game/motion/sfx_output.hpp"
#include "game/skill/skill_module.hpp"
#include "game/skill/skill_effects.hpp"
#include "game/stage/stage_prefabs.hpp"

namespace gameplay {

void InstallGameModules() {
    PhysicsLayers::Setup();
    SkillModule::Register();  // before the fighter template, which asks it for the skill slots
    FighterPrefab::Register();
    AIModule::Register();
    StagePrefabs::Register();
    RegisterBattleTemplates();
    engine::Prefabs::Register(LobbyPaths::kLoginBonus, &UI_LogingBonus::Build);
    engine::Prefabs::Register(LobbyPaths::kDailyRewardPopup, &UI_DailyRewardsPopup::Build);
    LobbyDecorations::Add("daily", &UI_NotifyDot::DecorateLobby);
    GameTutorialGuide::Install();
    // Scene objects that play a sound do it through the game's audio player (effects switch included).
    utils::SfxOutput::available = [] { return AudioManager::Instance != nullptr; };
    utils::SfxOutput::playOneShot = [](const engine::AudioClipPtr& clip, float volume, float pitch) {
        if (AudioManager::Instance) AudioManager::Instance->PlayOneShot(clip, volume, pitch);
    };
}

GameSetupOptions DefaultGameSetup(std::shared_ptr<engine::SoundBank> sounds) {
    if (sounds) SkillSound::SetBank(sounds);
    GameSetupOptions setup;
    setup.sounds = sounds;
    setup.gamePlayContent = [sounds](engine::Scene& scene) {
        BattleSceneOptions battle;
        battle.sounds = sounds;
        // An AI playing the player's fighter answers the screens like the stand-in interface does
        // (offers and ads declined, rewards claimed, on to the next battle); a person gets the HUD.
        if (!BattleHooks::aiPlaysPlayer) battle.hud = BuildBattleHUD;
        BuildGamePlayScene(scene, battle);
    };
    setup.lobbyContent = BuildLobbyScene;
    setup.waitForOpponentsContent = BuildWaitForOpponentsPanel;
    return setup;
}

}  // namespace gameplay
