#pragma once
// NullAudioSystem: audio without a device. Voices run on the real-time clock (which a stepped run
// advances with its frames), so isPlaying turns false when a clip would have ended; every play is
// remembered with its clip, volume, pitch, group and the volume the mixer let through.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/audio_system.hpp"

namespace engine {

struct PlayRecord {
    AudioClipPtr clip;
    std::string group;
    float volume = 1;           // as asked, before the mixer
    float pitch = 1;
    float effectiveVolume = 1;  // after the mixer's groups
    bool loop = false;
    const std::string& clipName() const;
};

class NullAudioSystem final : public AudioSystem {
public:
    // The recent plays are kept up to this many; older ones are dropped so a long headless run
    // does not grow without end.
    static constexpr std::size_t kMaxRecords = 1024;

    explicit NullAudioSystem(bool record = true);
    ~NullAudioSystem() override;

    std::string_view backendName() const override { return "null"; }

    const std::vector<PlayRecord>& plays() const { return _plays; }
    std::size_t playCount() const { return _playCount; }  // every play, including dropped records
    void ClearPlays();

protected:
    bool StartVoice(const Voice& voice) override;
    void StopVoice(const Voice& voice) override;
    void PauseVoice(const Voice& voice, bool paused) override;
    void RetuneVoice(const Voice& voice) override;
    bool VoiceEnded(const Voice& voice) const override;

private:
    struct Clock {
        VoiceId id;
        double position;   // seconds of the clip already played
        double lastTime;   // real time of the last update
        double length;     // clip length in seconds
        float pitch;
        bool paused;
        bool loop;
    };
    Clock* FindClock(VoiceId id);
    static void Advance(Clock& c, double now);

    bool _record;
    std::vector<PlayRecord> _plays;
    std::size_t _playCount = 0;
    mutable std::vector<Clock> _clocks;
};

}  // namespace engine
