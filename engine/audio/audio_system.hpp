#pragma once
// AudioSystem: the audio service the scene talks to. It keeps the playing voices, the mixer and
// its group gains; a backend only starts, stops, pauses and retunes what it is told. Backends:
// sdl/ (SDL_mixer on the device) and null/ (no device; remembers what it was asked to play).
// CreateAudioSystem (sdl/create_audio_system.hpp) picks one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/system.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"

namespace engine {

using VoiceId = std::uint32_t;  // 0 is "no voice"; ids are never reused

struct PlayRequest {
    AudioClipPtr clip;
    float volume = 1;  // 0..1, before the mixer
    float pitch = 1;   // playback rate: 2 = an octave up, in half the time
    bool loop = false;
    std::string group = std::string(AudioMixer::kMaster);
};

class AudioSystem : public System {
public:
    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 4.0f;

    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The system in use: the one installed with Set, or a built-in silent one, so code that plays
    // a sound never has to ask whether audio exists.
    static AudioSystem& Get();
    static void Set(AudioSystem* system);  // not owned; null restores the built-in one

    virtual std::string_view backendName() const = 0;
    AudioMixer& mixer() { return _mixer; }
    const AudioMixer& mixer() const { return _mixer; }
    // Distinguishes system instances, so a voice id kept across a backend switch is not mistaken
    // for a voice of the new one.
    std::uint64_t serial() const { return _serial; }

    // Returns 0 when nothing starts (no clip, an empty clip, the backend has no free channel).
    VoiceId Play(const PlayRequest& request);
    void Stop(VoiceId voice);
    void StopAll();
    void SetPaused(VoiceId voice, bool paused);
    void SetVolume(VoiceId voice, float volume);
    void SetPitch(VoiceId voice, float pitch);
    void SetLoop(VoiceId voice, bool loop);

    // Started, not paused, not stopped and not past its end.
    bool IsPlaying(VoiceId voice) const;
    // Playing or paused.
    bool IsAlive(VoiceId voice) const;
    // The volume the listener gets: the voice's volume times its group chain; 0 for no voice.
    float EffectiveVolume(VoiceId voice) const;
    std::size_t voiceCount() const { return _voices.size(); }

    // Forgets voices that reached their end. The frame loop calls it once per frame; Play calls it
    // too, so a system that is not in the loop (a test) does not pile voices up.
    void Update();

    void OnFrameEnd() override { Update(); }
    void OnShutdown() override { StopAll(); }

protected:
    struct Voice {
        VoiceId id = 0;
        AudioClipPtr clip;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool paused = false;
        int group = 0;
        float gain = 0;  // volume times the group chain, what the backend should play at
    };

    // Backend hooks. StartVoice returns false when the voice cannot sound (no free channel).
    virtual bool StartVoice(const Voice& voice) = 0;
    virtual void StopVoice(const Voice& voice) = 0;
    virtual void PauseVoice(const Voice& voice, bool paused) = 0;
    // The gain, pitch or loop flag of a live voice changed.
    virtual void RetuneVoice(const Voice& voice) = 0;
    virtual bool VoiceEnded(const Voice& voice) const = 0;

    // Backends call StopAll in their own destructors: by the time the base destructor runs the
    // hooks are gone.

private:
    const Voice* Find(VoiceId id) const;
    Voice* Find(VoiceId id);
    void RemoveAt(std::size_t index);
    void ApplyGains();

    AudioMixer _mixer;
    std::vector<Voice> _voices;
    VoiceId _nextId = 1;
    std::uint64_t _serial;
    bool _warnedGroup = false;
};

}  // namespace engine
