#pragma once
// The master bus's last stage. Every voice is mixed with headroom (kVoiceHeadroom), and what still
// rises above the threshold when many sounds land together is held down by a gain that drops at
// once and recovers over `releaseSeconds`, with a soft knee under the ceiling for the odd sample
// the gain has not caught: no sample ever reaches full scale, so overlapping hits never crackle.
#include <cstddef>
#include <cstdint>

namespace engine {

class MasterLimiter {
public:
    static constexpr float kVoiceHeadroom = 0.5f;  // -6 dB on every voice before the mix
    float threshold = 0.7f;                        // of full scale
    float ceiling = 0.97f;                         // nothing comes out above this
    float releaseSeconds = 0.12f;

    explicit MasterLimiter(int sampleRate) : _rate(sampleRate > 0 ? sampleRate : 44100) {}
    // Interleaved stereo 16-bit, in place.
    void Process(std::int16_t* samples, std::size_t frames);
    float gain() const { return _gain; }

private:
    float SoftClip(float x) const;
    int _rate;
    float _gain = 1;
};

}  // namespace engine
