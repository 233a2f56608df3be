#pragma once
// Mixer volumes are set in decibels, like the effects group's "SFXVolume". -80 dB and below is
// silence (a true zero, not a very quiet sound), 0 dB is unity, +20 dB the loudest a group goes.
#include <cmath>

namespace engine {

inline constexpr float kSilenceDecibels = -80.0f;
inline constexpr float kMaxDecibels = 20.0f;

inline float DecibelsToLinear(float dB) {
    if (!(dB > kSilenceDecibels)) return 0.0f;  // NaN lands here too: silence is the safe reading
    if (dB > kMaxDecibels) dB = kMaxDecibels;
    return std::pow(10.0f, dB / 20.0f);
}

inline float LinearToDecibels(float gain) {
    if (!(gain > 0.0001f)) return kSilenceDecibels;
    return 20.0f * std::log10(gain);
}

}  // namespace engine
