/*
 * Turns the player's choices into stored integers plus, for sound and music, a call to the running
 * audio player, and hands the frame rate on to the engine.
 */
#include "game/flow/game_setting.hpp"

#include "engine/core/time.hpp"
#include "engine/render/quality_settings.hpp"
#include "engine/io/prefs.hpp"
#include "game/flow/audio_manager.hpp"

namespace gameplay {

// In this getter and the two below, a key that was never saved reads as 1, so the switches start
// out on.
int GameSetting::_sfx() { return engine::Prefs::GetInt(key_sfx, 1); }
int GameSetting::_bgm() { return engine::Prefs::GetInt(key_bgm, 1); }
int GameSetting::_vibration() { return engine::Prefs::GetInt(key_vibration, 1); }

void GameSetting::SetSfx(bool on) {
    engine::Prefs::SetInt(key_sfx, on ? 1 : 0);
    // Without a live audio player the choice is only stored.
    if (AudioManager::Instance) AudioManager::Instance->SetSFXOn(on);
}

void GameSetting::SetBgm(bool on) {
    engine::Prefs::SetInt(key_bgm, on ? 1 : 0);
    if (AudioManager::Instance) AudioManager::Instance->SetBGMOn(on);
}

void GameSetting::SetVibration(bool on) { engine::Prefs::SetInt(key_vibration, on ? 1 : 0); }

int GameSetting::targetFrameRate() { return engine::Time::targetFrameRate(); }
void GameSetting::SetTargetFrameRate(int fps) {
    // The game paces itself: the blank of a 144 Hz screen must not decide its frame rate.
    engine::QualitySettings::SetVSyncCount(0);
    engine::Time::SetTargetFrameRate(fps);
}

}  // namespace gameplay
