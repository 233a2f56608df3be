#pragma once
// SdlAudioSystem: voices on SDL_mixer channels.
//
// Pitch, and the clip itself, are rendered by a channel effect (Mix_RegisterEffect): each voice
// occupies a channel that loops a block of silence, and the effect overwrites that block with the
// clip read through PlaybackCursor at the voice's rate. We chose this over a cache of chunks
// resampled per pitch bucket because the game draws a random pitch for nearly every hit: the
// effect gives every pitch exactly, follows a pitch or volume change while a voice sounds (a
// slow-motion ramp, a fade, the mixer's "SFXVolume"), and keeps no per-pitch copies in memory. The
// price is a small loop on the audio thread; it reads only atomics and a clip that the main thread
// keeps alive until the channel has been halted.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/audio/detail/master_limiter.hpp"
#include "engine/audio/detail/playback_cursor.hpp"

struct Mix_Chunk;

namespace engine {

class SdlAudioSystem final : public AudioSystem {
public:
    static constexpr int kChannels = 32;

    // Opens the audio subsystem alone (never video) and the device; null, with the reason in
    // `error`, when either fails.
    static std::unique_ptr<SdlAudioSystem> Open(std::string& error, int frequency = 44100);
    ~SdlAudioSystem() override;

    std::string_view backendName() const override { return "sdl"; }
    int outputRate() const { return _rate; }

protected:
    bool StartVoice(const Voice& voice) override;
    void StopVoice(const Voice& voice) override;
    void PauseVoice(const Voice& voice, bool paused) override;
    void RetuneVoice(const Voice& voice) override;
    bool VoiceEnded(const Voice& voice) const override;

private:
    // What the audio thread reads for one mixer channel.
    struct Channel {
        const AudioClip* clip = nullptr;
        PlaybackCursor cursor;        // the audio thread's own once the channel plays
        float appliedGain = 0;        // audio thread: the gain the last block ended on
        std::atomic<float> gain{0};
        std::atomic<float> step{1};
        std::atomic<bool> loop{false};
        std::atomic<bool> finished{false};
        // Main thread only.
        VoiceId voice = 0;
        AudioClipPtr hold;
    };
    static void Render(int channel, void* stream, int bytes, void* channelState);
    static void PostMix(void* self, unsigned char* stream, int bytes);

    explicit SdlAudioSystem(int rate);
    int ChannelOf(VoiceId voice) const;
    void Release(int channel);

    int _rate;
    MasterLimiter _limiter;  // audio thread only, once the device runs
    std::vector<std::unique_ptr<Channel>> _channels;
    std::vector<unsigned char> _silenceData;
    Mix_Chunk* _silence = nullptr;
    bool _warnedBusy = false;
};

}  // namespace engine
