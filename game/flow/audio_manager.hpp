#pragma once
// The game's one audio player: a looping music source, an effects source routed through the
// mixer's effects group, the lobby track and the battle tracks. Every sound of the game's code
// goes through PlayOneShot, which stays silent while effects are off. Survives scene changes.
#include <array>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace gameplay {

class AudioManager : public engine::Singleton<AudioManager> {
public:
    static constexpr const char* kSFXVolume = "SFXVolume";
    static constexpr float kOnDecibels = 0.0f;
    static constexpr float kOffDecibels = -80.0f;

    // Entry 0 plays the music, entry 1 the effects. Taken from the object (or added) when awoken.
    std::array<engine::Ref<engine::AudioSource>, 2> sources;
    engine::AudioClipPtr bgmLobby;
    std::vector<engine::AudioClipPtr> bgmList;

    // The mixer of the audio system in use (the system may change, the mixer goes with it).
    static engine::AudioMixer& mixer();

    void PlayOneShot(const engine::AudioClipPtr& audioClip, float volumeScale = 1, float picth = 1);
    void PlayRandomBGM(float volume);
    void PlayLobbyBGM(float volume);
    // The volume is not used: the track and its level follow the game state.
    void PlayBGM(float volume = 0.2f);
    void StopBGM();

    bool SFXOn() const { return _sfxOn; }
    void SetSFXOn(bool on);
    bool BGMOn() const { return _bgmOn; }
    void SetBGMOn(bool on);

    engine::AudioSource* bgm() const { return sources[0].get(); }
    engine::AudioSource* sfx() const { return sources[1].get(); }
    float volumeSFX() const;

protected:
    void Awake() override;

private:
    bool _sfxOn = true;
    bool _bgmOn = true;
    bool _warnedNoTracks = false;
};

}  // namespace gameplay
