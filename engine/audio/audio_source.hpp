#pragma once
// AudioSource: a component that plays clips through the AudioSystem in use. One main clip (Play,
// Pause, UnPause, Stop, loop) plus any number of one-shots on top (PlayOneShot). It plays only on
// an active and enabled object, and it falls silent when its object is switched off or destroyed.
//
// Pitch is the playback rate. Game time does not touch it: slowing or freezing time leaves the
// sound alone, as in common engines, unless followTimeScale is set, in which case the rate is
// pitch times the time scale and a time scale of 0 pauses the source.
#include <string>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/core/component.hpp"

namespace engine {

class AudioSource : public Component {
public:
    const AudioClipPtr& clip() const { return _clip; }
    // A new clip stops the one that plays; the next Play starts it.
    void SetClip(AudioClipPtr clip);

    float volume() const { return _volume; }
    void SetVolume(float volume);  // 0..1
    float pitch() const { return _pitch; }
    void SetPitch(float pitch);    // AudioSystem::kMinPitch .. kMaxPitch
    bool loop() const { return _loop; }
    void SetLoop(bool loop);
    bool mute() const { return _mute; }
    void SetMute(bool mute);       // keeps playing, silently
    bool followTimeScale() const { return _followTimeScale; }
    void SetFollowTimeScale(bool follow);
    const std::string& outputAudioMixerGroup() const { return _group; }
    void SetOutputAudioMixerGroup(std::string group);  // for the plays that start from now on

    bool playOnAwake = false;  // plays the clip each time the source is switched on

    // Starts the clip from its beginning (restarting it when it already plays).
    void Play();
    // Pauses the clip and the one-shots; UnPause carries on where they were.
    void Pause();
    void UnPause();
    // Stops the clip and the one-shots.
    void Stop();
    // The main clip sounds (not paused, not ended). One-shots do not count.
    bool isPlaying() const;
    // Plays `clip` once over whatever plays, at volume × volumeScale and the source's current
    // pitch. Each one-shot keeps the pitch it started with, so the random pitches of quick hits
    // in a row do not retune each other.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool CanPlay();
    AudioSystem* LiveSystem() const;  // the system our voices belong to, or null after a switch
    float EffectivePitch() const;
    bool TimeFrozen() const;
    void ApplyVolume();
    void ApplyPaused();
    void ForgetEndedOneShots();

    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };

    AudioClipPtr _clip;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    bool _mute = false;
    bool _followTimeScale = false;
    std::string _group = std::string(AudioMixer::kMaster);

    VoiceId _voice = 0;
    std::vector<OneShot> _oneShots;
    std::uint64_t _systemSerial = 0;
    bool _userPaused = false;
    bool _timePaused = false;
    float _lastTimeScale = 1;
    bool _warnedDisabled = false;
};

}  // namespace engine
