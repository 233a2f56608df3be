/*
 * Connects the modules by filling each port with small functions and installing it. The functions
 * look up the battle, the audio player and the haptics when called, not when installed, so the
 * ports can be filled before these exist. Where one is absent, a target query answers null and a
 * sound or pulse is dropped.
 */
#include "game/setup/game_ports.hpp"

#include <memory>
#include <utility>

#include "game/ai/ai_module.hpp"
#include "game/battle/battle_hooks.hpp"
#include "game/battle/game_play.hpp"
#include "game/flow/audio_manager.hpp"
#include "game/flow/game_setting.hpp"
#include "game/flow/service_links.hpp"
#include "game/ports/battle_port.hpp"
#include "game/ports/skill_port.hpp"
#include "game/ports/sound_port.hpp"
#include "game/progress/progress_hooks.hpp"
#include "game/progress/skill_info.hpp"
#include "game/services/adz.hpp"
#include "game/services/firebase_utils.hpp"
#include "game/services/remote_config_value.hpp"
#include "game/skill/skill_module.hpp"
#include "platform/services.hpp"

namespace gameplay {

namespace {
// The device's impact presets as pulse lengths (a phone's light, medium and heavy taps).
int PulseMilliseconds(SoundPort::Impact impact) {
    // There is no default case; a value outside the three leaves the switch and gets 20, the
    // medium pulse.
    switch (impact) {
        case SoundPort::Impact::Light: return 10;
        case SoundPort::Impact::Medium: return 20;
        case SoundPort::Impact::Heavy: return 40;
    }
    return 20;
}
}  // namespace

void InstallSkillPort() {
    SkillPort skills;
    skills.addSkillComponent = &SkillModule::AddSkillComponent;
    skills.templateReader = &SkillModule::ReadTemplate;
    skills.setSkillSlot = &SkillModule::SetSkillSlot;
    // In a battle the controller picks the targets; between battles there is none to ask.
    skills.closestTarget = [](Player& me) -> Player* {
        // Asked anew at each call, because a stored pointer could outlive its battle.
        GamePlay* battle = GamePlay::Instance;
        return battle ? battle->GetClosedTarget(&me) : nullptr;
    };
    skills.randomTarget = [](Player* exclude) -> Player* {
        GamePlay* battle = GamePlay::Instance;
        return battle ? battle->GetRandomTarget(exclude) : nullptr;
    };
    SkillPort::Install(std::move(skills));
}

void InstallBattlePort(AIPlayerOptions aiPlayer) {
    BattlePort battle;
    battle.createAI = &AIModule::CreateAI;
    battle.aiPlaysPlayer = aiPlayer.enabled;
    // Copied at installation: a later change to the options needs another install.
    battle.aiPlayerResponse = aiPlayer.responseTime;
    BattlePort::Install(std::move(battle));
}

void InstallSoundPort() {
    SoundPort sound;
    // Scene objects that play a sound do it through the game's audio player (effects switch included).
    sound.sfxAvailable = [] { return AudioManager::Instance != nullptr; };
    sound.playOneShot = [](const engine::AudioClipPtr& clip, float volume, float pitch) {
        // Tested here too, since a caller may skip sfxAvailable.
        if (AudioManager::Instance) AudioManager::Instance->PlayOneShot(clip, volume, pitch);
    };
    sound.vibrationEnabled = [] { return GameSetting::vibration(); };
    // Pulses without reading the player's setting; that answer comes from vibrationEnabled, so the
    // caller has to ask it.
    sound.vibrate = [](SoundPort::Impact impact) {
        if (platform::haptics::IHaptics* haptics = platform::Services::haptics())
            haptics->Vibrate(PulseMilliseconds(impact));
    };
    SoundPort::Install(std::move(sound));
}

void InstallProgressServices() {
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
        // string_view against a C string compares the text. For the three known keys the caller's
        // fallback is ignored: skill_gacha_price asked with fallback 3000 before activation still
        // gives 2500.
        if (key == RemoteConfigValue::key_skill_gacha_price) return RemoteConfigValue::param_skill_gacha_price();
        if (key == RemoteConfigValue::key_interstitial_ad_timing) return RemoteConfigValue::param_interstitial_ad_timing();
        if (key == RemoteConfigValue::key_interstitial_ad_place) return RemoteConfigValue::param_interstitial_ad_place();
        return fallback;
    };
    // ready() is asked first, so availability is not queried while the ads are unready.
    hooks.rewardedAdAvailable = [] { return Adz::ready() && Adz::IsRewaredAdAvailable(); };
    hooks.showRewardedAd = [](std::function<void(bool)> done) {
        // Refused outright (not ready, nothing loaded): nothing was watched, nothing is granted.
        auto once = std::make_shared<std::function<void(bool)>>(std::move(done));
        // The callback and the refusal share `once`, and std::exchange empties it before the call,
        // so `done` runs at most once. If the ad answers true and the call then returns false,
        // `*once` is already empty and no second answer follows. An empty `done` is skipped by the
        // same test.
        if (!Adz::ShowRewaredAd([once](bool rewarded) {
                if (*once) std::exchange(*once, nullptr)(rewarded);
            }) &&
            *once)
            std::exchange(*once, nullptr)(false);
    };
    ProgressHooks::Set(std::move(hooks));
}

void InstallGamePorts(AIPlayerOptions aiPlayer) {
    InstallProgressServices();
    InstallSkillPort();
    InstallBattlePort(aiPlayer);
    InstallSoundPort();
}

}  // namespace gameplay
