/*
 * Fills the process-wide registries and assembles the scene options. InstallGameModules connects
 * the ports, then registers templates by path and lobby decorations by name. DefaultGameSetup
 * hands back callbacks that build the battle, lobby and waiting contents later, when they are
 * called.
 */
#include "game/setup/game_modules.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "game/ai/ai_module.hpp"
#include "game/battle/gameplay_scene.hpp"
#include "game/hud/hud_prefabs.hpp"
#include "game/lobby/game_tutorial_guide.hpp"
#include "game/lobby/lobby_names.hpp"
#include "game/lobby/lobby_scene.hpp"
#include "game/lobby/lobby_shop.hpp"
#include "game/lobby/lobby_skill.hpp"
#include "game/lobby/lobby_stats.hpp"
#include "game/lobby/ui_daily_rewards_popup.hpp"
#include "game/lobby/ui_loging_bonus.hpp"
#include "game/lobby/ui_notify_dot.hpp"
#include "game/lobby/ui_shop_bubble_info.hpp"
#include "game/fighter/fighter_prefab.hpp"
#include "game/fighter/physics_layers.hpp"
#include "game/skill/skill_effects.hpp"
#include "game/skill/skill_module.hpp"
#include "game/stage/stage_prefabs.hpp"

namespace gameplay {

void InstallGameModules(AIPlayerOptions aiPlayer) {
    // The seams first: a template built from here on finds its module's partner connected.
    InstallGamePorts(aiPlayer);
    PhysicsLayers::Setup();
    SkillModule::Register();
    FighterPrefab::Register();
    AIModule::Register();
    StagePrefabs::Register();
    RegisterBattleTemplates();
    RegisterLobbyTemplates();  // the ranking screen opens the league reward popup by its path
    // The lobby object goes unused here; the decoration serves as the moment to run the check.
    LobbyDecorations::Add("shop_eqm_check", [](engine::GameObject&) { LobbyShop::TakeOffUnownedHeadItem(); });
    LobbyDecorations::Add("shop_bubble", [](engine::GameObject& ui) {
        // A lobby without this tab gets no bubble.
        if (engine::Transform* tab = ui.transform().Find("Tabs/BtnShop")) UI_ShopBubbleInfo::Create(*tab);
    });
    // Registers the builder under the path the lobby uses; nothing is built until the path is
    // instantiated.
    engine::Prefabs::Register(LobbyPaths::kStatsScreen, &LobbyStats::Build);
    engine::Prefabs::Register(LobbyPaths::kSkillScreen, &LobbySkill::Build);
    engine::Prefabs::Register(LobbyPaths::kLoginBonus, &UI_LogingBonus::Build);
    engine::Prefabs::Register(LobbyPaths::kDailyRewardPopup, &UI_DailyRewardsPopup::Build);
    LobbyDecorations::Add("daily", &UI_NotifyDot::DecorateLobby);
    GameTutorialGuide::Install();
}

GameSetupOptions DefaultGameSetup(std::shared_ptr<engine::SoundBank> sounds) {
    // With no bank, SkillSound keeps whatever it had.
    if (sounds) SkillSound::SetBank(sounds);
    GameSetupOptions setup;
    setup.sounds = sounds;
    // Captured by value: the shared pointer keeps the bank alive as long as the callback, and each
    // scene gets fresh BattleSceneOptions.
    setup.gamePlayContent = [sounds](engine::Scene& scene) {
        BattleSceneOptions battle;
        battle.sounds = sounds;
        // A person and the AI player (which taps it like one) both get the battle HUD.
        battle.hud = BuildBattleHUD;
        BuildGamePlayScene(scene, battle);
    };
    setup.lobbyContent = [sounds](engine::Scene& scene) { BuildLobbyScene(scene, {sounds}); };
    setup.waitForOpponentsContent = BuildWaitForOpponentsPanel;
    return setup;
}

}  // namespace gameplay
