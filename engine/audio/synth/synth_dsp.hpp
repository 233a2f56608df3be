#pragma once
// The synthesiser's building blocks: band-limited oscillators, noise, a two-pole filter and the
// envelope curve. Internal to the synth; recipes are the public face.
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/audio/synth/sound_recipe.hpp"

namespace engine::synth {

// White noise from our own generator, so a recipe's seed alone decides its noise.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : _s(seed ? seed : 0x9E3779B9u) {}
    float White() {
        _s ^= _s << 13;
        _s ^= _s >> 17;
        _s ^= _s << 5;
        return static_cast<float>(static_cast<std::int32_t>(_s)) * (1.0f / 2147483648.0f);
    }
    // Pink (-3 dB per octave), by a well-known sum of one-pole filters of white noise.
    float Pink() {
        const float w = White();
        _b[0] = 0.99886f * _b[0] + w * 0.0555179f;
        _b[1] = 0.99332f * _b[1] + w * 0.0750759f;
        _b[2] = 0.96900f * _b[2] + w * 0.1538520f;
        _b[3] = 0.86650f * _b[3] + w * 0.3104856f;
        _b[4] = 0.55000f * _b[4] + w * 0.5329522f;
        _b[5] = -0.7616f * _b[5] - w * 0.0168980f;
        const float p = _b[0] + _b[1] + _b[2] + _b[3] + _b[4] + _b[5] + _b[6] + w * 0.5362f;
        _b[6] = w * 0.115926f;
        return p * 0.11f;
    }

private:
    std::uint32_t _s;
    float _b[7] = {};
};

// Smooths the step of a square or saw over one sample, so high notes do not alias into a hiss.
inline float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float SineTable(float phase);  // phase in [0, 1)

template <Waveform W>
inline float Oscillate(float phase, float dt, float duty) {
    if constexpr (W == Waveform::Sine) {
        return SineTable(phase);
    } else if constexpr (W == Waveform::Square) {
        float v = phase < duty ? 1.0f : -1.0f;
        v += PolyBlep(phase, dt);
        float t2 = phase + 1.0f - duty;
        if (t2 >= 1.0f) t2 -= 1.0f;
        return v - PolyBlep(t2, dt);
    } else if constexpr (W == Waveform::Triangle) {
        float p = phase + 0.75f;  // starts at zero, like the sine
        if (p >= 1.0f) p -= 1.0f;
        return 4.0f * std::fabs(p - 0.5f) - 1.0f;
    } else if constexpr (W == Waveform::Saw) {
        return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
    } else {
        return 0.0f;
    }
}

// A state-variable filter in its trapezoidal form: stays stable while the cutoff sweeps.
class Svf {
public:
    void Set(float cutoff, float q, float rate) {
        cutoff = std::fmin(std::fmax(cutoff, 10.0f), 0.45f * rate);
        const float g = std::tan(std::numbers::pi_v<float> * cutoff / rate);
        _k = 1.0f / std::fmax(q, 0.1f);
        _a1 = 1.0f / (1.0f + g * (g + _k));
        _a2 = g * _a1;
        _a3 = g * _a2;
    }
    template <FilterType T>
    float Process(float x) {
        const float v3 = x - _ic2;
        const float v1 = _a1 * _ic1 + _a2 * v3;
        const float v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
        _ic1 = 2.0f * v1 - _ic1;
        _ic2 = 2.0f * v2 - _ic2;
        if constexpr (T == FilterType::LowPass) return v2;
        else if constexpr (T == FilterType::HighPass) return x - _k * v1 - v2;
        else if constexpr (T == FilterType::BandPass) return v1;
        else return x;
    }
    float Process(FilterType type, float x) {
        switch (type) {
            case FilterType::LowPass: return Process<FilterType::LowPass>(x);
            case FilterType::HighPass: return Process<FilterType::HighPass>(x);
            case FilterType::BandPass: return Process<FilterType::BandPass>(x);
            default: return x;
        }
    }

private:
    float _k = 1, _a1 = 0, _a2 = 0, _a3 = 0;
    float _ic1 = 0, _ic2 = 0;
};

// ADSR level at time t (seconds) of a note held for `length`. Decays and releases bend like the
// exponential fall of a struck string but reach zero exactly, so a clip ends without a click.
class EnvelopeCurve {
public:
    EnvelopeCurve(const Envelope& e, float length)
        : _e(e), _length(length), _invAttack(e.attack > 0 ? 1.0f / e.attack : 0.0f),
          _invDecay(e.decay > 0 ? 1.0f / e.decay : 0.0f), _invRelease(e.release > 0 ? 1.0f / e.release : 0.0f),
          _releaseFrom(Held(length)) {}

    float At(float t) const {
        if (t < _length) return Held(t);
        const float x = 1.0f - (t - _length) * _invRelease;
        return x <= 0.0f || _invRelease == 0.0f ? 0.0f : _releaseFrom * x * x;
    }

private:
    float Held(float t) const {
        if (t < _e.attack) return t * _invAttack;
        t -= _e.attack;
        if (t < _e.decay) {
            const float x = 1.0f - t * _invDecay;
            return _e.sustain + (1.0f - _e.sustain) * x * x;
        }
        return _e.sustain;
    }
    Envelope _e;
    float _length, _invAttack, _invDecay, _invRelease, _releaseFrom;
};

}  // namespace engine::synth
