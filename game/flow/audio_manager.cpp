/*
 * Plays the game's music and effects through two audio sources on one persistent object. Awake
 * must run first: it fills the sources, routes them to mixer groups and reads the stored switches.
 * After that, each play method checks its switch and its source and returns quietly if either is
 * missing. The setters change only the running state and do not write to GameSetting.
 */
#include "game/flow/audio_manager.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/game_setting.hpp"

namespace gameplay {

engine::AudioMixer& AudioManager::mixer() { return engine::AudioSystem::Get().mixer(); }

void AudioManager::Awake() {
    // If the claim fails, nothing below runs: the sources stay null and the play methods do
    // nothing.
    if (!ClaimInstance()) return;
    engine::DontDestroyOnLoad(gameObject());

    auto found = gameObject().GetComponents<engine::AudioSource>();
    while (found.size() < sources.size()) found.push_back(&gameObject().AddComponent<engine::AudioSource>());
    sources[0] = found[0];
    sources[1] = found[1];
    bgm()->SetLoop(true);
    bgm()->SetOutputAudioMixerGroup(std::string(engine::AudioMixer::kMusic));
    sfx()->SetLoop(false);
    sfx()->SetOutputAudioMixerGroup(std::string(engine::AudioMixer::kSFX));

    // Only a stored 1 counts as on.
    _sfxOn = GameSetting::_sfx() == 1;
    _bgmOn = GameSetting::_bgm() == 1;
    engine::Log::Info("[audio mng] awake {}", _sfxOn ? "True" : "False");
    // Open whatever the stored switch says: every path that plays an effect checks _sfxOn itself.
    mixer().SetFloat(kSFXVolume, kOnDecibels);
}

void AudioManager::PlayOneShot(const engine::AudioClipPtr& audioClip, float volumeScale, float picth) {
    if (!_sfxOn || !sfx()) return;
    // Pitch belongs to the shared source, so it is set on every call; otherwise the previous
    // sound's pitch would carry over.
    sfx()->SetPitch(picth);
    sfx()->PlayOneShot(audioClip, volumeScale);
}

void AudioManager::PlayRandomBGM(float volume) {
    if (!_bgmOn || !bgm()) return;
    if (bgmList.empty()) {
        // Warned once per manager, since the flag is never reset.
        if (!_warnedNoTracks) engine::Log::Warning("[audio mng] no battle tracks to play");
        _warnedNoTracks = true;
        return;
    }
    bgm()->SetVolume(volume);
    // Relies on an exclusive upper bound: three tracks must give indexes 0 to 2.
    bgm()->SetClip(bgmList[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(bgmList.size())))]);
    bgm()->Play();
}

void AudioManager::PlayLobbyBGM(float volume) {
    if (!_bgmOn || !bgm()) return;
    bgm()->SetVolume(volume);
    bgm()->SetClip(bgmLobby);
    bgm()->Play();
}

void AudioManager::PlayBGM(float /*volume*/) {
    // Battle state picks a random track, any other state the lobby track, both at 0.2.
    if (GameManager::currentState() == GameManager::GameState::GamePlay)
        PlayRandomBGM(0.2f);
    else
        PlayLobbyBGM(0.2f);
}

void AudioManager::StopBGM() {
    if (bgm()) bgm()->Pause();
}

void AudioManager::SetSFXOn(bool on) {
    _sfxOn = on;
    // The flag stops new effects, while the mixer level also silences those already sounding.
    mixer().SetFloat(kSFXVolume, on ? kOnDecibels : kOffDecibels);
}

void AudioManager::SetBGMOn(bool on) {
    // Must be set before PlayBGM, whose play methods return early while it is false. Switching on
    // sets a clip again instead of resuming the paused one.
    _bgmOn = on;
    if (on)
        PlayBGM();
    else
        StopBGM();
}

float AudioManager::volumeSFX() const { return sfx() ? sfx()->volume() : 0.0f; }

}  // namespace gameplay
