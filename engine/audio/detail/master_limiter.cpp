#include "engine/audio/detail/master_limiter.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

float MasterLimiter::SoftClip(float x) const {
    // Straight up to the knee, then bent smoothly towards the ceiling, never past it.
    const float knee = threshold + (ceiling - threshold) * 0.5f;
    const float a = std::fabs(x);
    if (a <= knee) return x;
    const float room = ceiling - knee;
    const float bent = knee + room * std::tanh((a - knee) / room);
    return std::copysign(bent, x);
}

void MasterLimiter::Process(std::int16_t* samples, std::size_t frames) {
    const float recover = 1.0f - std::exp(-1.0f / (std::max(releaseSeconds, 0.001f) * static_cast<float>(_rate)));
    for (std::size_t i = 0; i < frames; ++i) {
        float l = static_cast<float>(samples[2 * i]) / 32768.0f;
        float r = static_cast<float>(samples[2 * i + 1]) / 32768.0f;
        const float peak = std::max(std::fabs(l), std::fabs(r));
        if (peak * _gain > threshold)
            _gain = threshold / peak;  // down at once: a hit's attack is a few samples long
        else
            _gain += (1.0f - _gain) * recover;
        l = SoftClip(l * _gain);
        r = SoftClip(r * _gain);
        samples[2 * i] = static_cast<std::int16_t>(std::lround(l * 32767.0f));
        samples[2 * i + 1] = static_cast<std::int16_t>(std::lround(r * 32767.0f));
    }
}

}  // namespace engine
