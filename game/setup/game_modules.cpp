#include "game/setup/game_modules.hpp"

#include <memory>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "game/ai/ai_module.hpp"
#include "game/battle/battle_hooks.hpp"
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
#include "game/flow/audio_manager.hpp"
#include "game/flow/service_links.hpp"
#include "game/motion/sfx_output.hpp"
#include "game/progress/progress_hooks.hpp"
#include "game/services/adz.hpp"
#include "game/services/firebase_utils.hpp"
#include "game/services/remote_config_value.hpp"
#include "game/skill/skill_module.hpp"
#include "game/skill/skill_effects.hpp"
#include "game/stage/stage_prefabs.hpp"
#include "game/progress/progress_hooks.hpp"
#include "game/services/firebase_utils.hpp"

namespace gameplay {

namespace {
// Saved progress reaches the services through these: rewarded ads (coins for an ad, the daily
// rewards' availability), analytics events, reminders and the remote skill-draw price.
void ConnectProgressToServices() {
    using orvane::adz::Adz;
    using orvane::firebase::RemoteConfigValue;
    ProgressHooks hooks;
    hooks.logEvent = [](std::string_view event) { orvane::firebase::FirebaseUtils::LogEvent(event); };
    hooks.notificationsAvailable = [] { return links::NotificationServiceExists(); };
    hooks.scheduleNotification = [](std::string_view id, std::string_view message, const engine::DateTime& at) {
        links::ScheduleNotification(id, message, at);
    };
    hooks.cancelNotification = [](std::string_view id) { links::CancelNotification(id); };
    hooks.remoteInt = [](std::string_view key, int fallback) {
        if (key == RemoteConfigValue::key_skill_gacha_price) return RemoteConfigValue::param_skill_gacha_price();
        if (key == RemoteConfigValue::key_interstitial_ad_timing) return RemoteConfigValue::param_interstitial_ad_timing();
        if (key == RemoteConfigValue::key_interstitial_ad_place) return RemoteConfigValue::param_interstitial_ad_place();
        return fallback;
    };
    hooks.rewardedAdAvailable = [] { return Adz::ready() && Adz::IsRewaredAdAvailable(); };
    hooks.showRewardedAd = [](std::function<void(bool)> done) {
        // Refused outright (not ready, nothing loaded): nothing was watched, nothing is granted.
        auto once = std::make_shared<std::function<void(bool)>>(std::move(done));
        if (!Adz::ShowRewaredAd([once](bool rewarded) {
                if (*once) std::exchange(*once, nullptr)(rewarded);
            }) &&
            *once)
            std::exchange(*once, nullptr)(false);
    };
    ProgressHooks::Set(std::move(hooks));
}
}  // namespace

void InstallGameModules() {
    ConnectProgressToServices();
    PhysicsLayers::Setup();
    SkillModule::Register();  // before the fighter template, which asks it for the skill slots
    FighterPrefab::Register();
    AIModule::Register();
    StagePrefabs::Register();
    RegisterBattleTemplates();
    RegisterLobbyTemplates();  // the ranking screen opens the league reward popup by its path
    LobbyDecorations::Add("shop_eqm_check", [](engine::GameObject&) { LobbyShop::TakeOffUnownedHeadItem(); });
    LobbyDecorations::Add("shop_bubble", [](engine::GameObject& ui) {
        if (engine::Transform* tab = ui.transform().Find("Tabs/BtnShop")) UI_ShopBubbleInfo::Create(*tab);
    });
    engine::Prefabs::Register(LobbyPaths::kStatsScreen, &LobbyStats::Build);
    engine::Prefabs::Register(LobbyPaths::kSkillScreen, &LobbySkill::Build);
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
        // A person and the AI player (which taps it like one) both get the battle HUD.
        battle.hud = BuildBattleHUD;
        BuildGamePlayScene(scene, battle);
    };
    setup.lobbyContent = [sounds](engine::Scene& scene) { BuildLobbyScene(scene, {sounds}); };
    setup.waitForOpponentsContent = BuildWaitForOpponentsPanel;
    return setup;
}

}  // namespace gameplay
