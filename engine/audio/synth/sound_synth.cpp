/*
 * Turns a sound recipe into samples. Synthesize clamps a copy of the recipe, renders it and limits
 * the result to -1..1. RenderSound sizes one buffer for the layer that ends last, adds each layer
 * in at its offset, then applies drive, peak scaling and gain in that order. The layers share one
 * noise generator and draw from it in turn, so reordering noise layers changes the sound even with
 * the same seed. RenderSound does no clamping of its own, so a direct caller should pass a recipe
 * that has been through Sanitize.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/audio/synth/synth_dsp.hpp"
#include "engine/audio/synth/synthesize.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace synth {

namespace {
constexpr int kSineSize = 2048;
// The extra last entry closes the cycle, so interpolation can read i + 1 without wrapping.
const std::array<float, kSineSize + 1> kSine = [] {
    std::array<float, kSineSize + 1> t{};
    for (int i = 0; i <= kSineSize; ++i) t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSineSize));
    return t;
}();
}  // namespace

float SineTable(float phase) {
    constexpr int kSize = kSineSize;
    const auto& table = kSine;
    const float x = phase * kSize;
    int i = static_cast<int>(x);
    // A phase of exactly 1 would give i = 2048 and read past the table; held at 2047 it gets f =
    // 1, which yields the closing entry.
    if (i >= kSize) i = kSize - 1;
    const float f = x - static_cast<float>(i);
    return table[i] + (table[i + 1] - table[i]) * f;
}

namespace {

// Forces v into lo..hi and returns whether it changed. Non-finite values take the fallback, not a
// bound: comparisons with NaN are false, so a clamp would let it through.
bool Fix(float& v, float lo, float hi, float fallback) {
    if (!std::isfinite(v)) {
        v = fallback;
        return true;
    }
    const float c = std::clamp(v, lo, hi);
    if (c == v) return false;
    v = c;
    return true;
}

// Adds one layer to `out` (which starts at the layer's own start). One instance per waveform,
// so the per-sample loop carries no switch.
template <Waveform W>
void RenderLayerAs(const ToneLayer& L, float frequencyScale, float length, Noise& noise, int rate, float* out,
                   std::size_t count) {
    const float dt = 1.0f / static_cast<float>(rate);
    const float duration = length + L.envelope.release;
    const float f0 = L.frequency * frequencyScale;
    const float f1 = L.frequencyEnd > 0 ? L.frequencyEnd * frequencyScale : f0;
    const float sweepTime = L.sweepTime > 0 ? L.sweepTime : duration;
    // At least one sample, because both step sizes below divide by this.
    const auto sweepSamples = static_cast<std::size_t>(std::max(1.0f, sweepTime * static_cast<float>(rate)));
    // Per-sample steps instead of a pow per sample: a sweep is a straight line, or a straight line
    // in log-frequency.
    const bool expSweep = L.sweep == SweepCurve::Exponential && f0 > 0 && f1 > 0;
    // From 400 to 100 Hz over 1000 samples the ratio is 0.25^(1/1000), about 0.9986 per sample;
    // the linear form would step by -0.3 Hz.
    const double ratio = expSweep ? std::pow(static_cast<double>(f1) / f0, 1.0 / static_cast<double>(sweepSamples)) : 1.0;
    const double delta = expSweep ? 0.0 : (static_cast<double>(f1) - f0) / static_cast<double>(sweepSamples);
    const bool sweeping = f1 != f0;

    const FilterType filterType = L.filter.type;
    const float c0 = L.filter.cutoff;
    const float c1 = L.filter.cutoffEnd > 0 ? L.filter.cutoffEnd : c0;
    Svf svf;
    if (filterType != FilterType::None) svf.Set(c0, L.filter.resonance, static_cast<float>(rate));

    const EnvelopeCurve env(L.envelope, length);
    const bool vibrato = L.vibratoRate > 0 && L.vibratoDepth > 0;
    // Semitones become octaves here, the unit exp2 takes: a depth of 12 swings the pitch between
    // half and double.
    const float gain = L.gain, duty = L.duty, vibratoRate = L.vibratoRate, vibratoDepth = L.vibratoDepth / 12.0f;
    const float resonance = L.filter.resonance;
    // Kept in double because thousands of small steps accumulate on it, and float rounding would
    // make the sweep miss its end pitch.
    double freq = f0;
    float phase = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const float t = static_cast<float>(k) * dt;
        float v;
        if constexpr (W == Waveform::Noise) {
            v = noise.White();
        } else if constexpr (W == Waveform::PinkNoise) {
            v = noise.Pink();
        } else {
            float f = static_cast<float>(freq);
            if (vibrato) f *= std::exp2(vibratoDepth * SineTable(std::fmod(vibratoRate * t, 1.0f)));
            // Half a cycle per sample is the highest pitch the rate can carry. The cap also keeps
            // phase below 1.5 after the step, so one subtraction is enough to wrap it.
            const float inc = std::min(f * dt, 0.5f);
            v = Oscillate<W>(phase, inc, duty);
            phase += inc;
            if (phase >= 1.0f) phase -= 1.0f;
            // After sweepSamples the pitch holds its end value; a sweep longer than the layer is
            // cut off partway.
            if (sweeping && k < sweepSamples) freq = expSweep ? freq * ratio : freq + delta;
        }
        if (filterType != FilterType::None) {
            // Moving the cutoff costs a pow and a tan, so it happens on one sample in 16. It runs
            // over the whole layer, release included, whatever sweepTime says, and in equal
            // ratios: from 8000 to 500 Hz it passes 2000 Hz halfway.
            if (c1 != c0 && (k & 15) == 0) {
                const float x = std::min(t / std::max(duration, dt), 1.0f);
                svf.Set(c0 * std::pow(c1 / c0, x), resonance, static_cast<float>(rate));
            }
            v = svf.Process(filterType, v);
        }
        // Added, not assigned, since layers may overlap in the shared buffer.
        out[k] += v * gain * env.At(t);
    }
}

void RenderLayer(const ToneLayer& L, float frequencyScale, float length, Noise& noise, int rate, float* out,
                 std::size_t count) {
    switch (L.wave) {
        case Waveform::Sine: return RenderLayerAs<Waveform::Sine>(L, frequencyScale, length, noise, rate, out, count);
        case Waveform::Square: return RenderLayerAs<Waveform::Square>(L, frequencyScale, length, noise, rate, out, count);
        case Waveform::Triangle: return RenderLayerAs<Waveform::Triangle>(L, frequencyScale, length, noise, rate, out, count);
        case Waveform::Saw: return RenderLayerAs<Waveform::Saw>(L, frequencyScale, length, noise, rate, out, count);
        case Waveform::Noise: return RenderLayerAs<Waveform::Noise>(L, frequencyScale, length, noise, rate, out, count);
        case Waveform::PinkNoise: return RenderLayerAs<Waveform::PinkNoise>(L, frequencyScale, length, noise, rate, out, count);
    }
}

}  // namespace
}  // namespace synth

bool Sanitize(SoundRecipe& r) {
    using synth::Fix;
    bool changed = false;
    if (r.layers.size() > 64) {
        r.layers.resize(64);
        changed = true;
    }
    for (auto& L : r.layers) {
        // The bitwise form always evaluates its right side, so each field is fixed even after an
        // earlier one changed; a short-circuiting || would skip the rest. Start frequency and
        // cutoff stay above zero because the sweeps divide by them, while their end values may be
        // 0, meaning no sweep.
        changed |= Fix(L.frequency, 0.001f, 20000, 440);
        changed |= Fix(L.frequencyEnd, 0, 20000, 0);
        changed |= Fix(L.sweepTime, 0, 30, 0);
        changed |= Fix(L.start, 0, 30, 0);
        changed |= Fix(L.length, 0, 30, 0.2f);
        changed |= Fix(L.gain, 0, 16, 1);
        changed |= Fix(L.duty, 0.01f, 0.99f, 0.5f);
        changed |= Fix(L.vibratoRate, 0, 100, 0);
        changed |= Fix(L.vibratoDepth, 0, 24, 0);
        changed |= Fix(L.envelope.attack, 0, 30, 0.005f);
        changed |= Fix(L.envelope.decay, 0, 30, 0.05f);
        changed |= Fix(L.envelope.sustain, 0, 1, 0.8f);
        changed |= Fix(L.envelope.release, 0, 30, 0.08f);
        changed |= Fix(L.filter.cutoff, 10, 22000, 2000);
        changed |= Fix(L.filter.cutoffEnd, 0, 22000, 0);
        changed |= Fix(L.filter.resonance, 0.1f, 20, 0.7f);
    }
    changed |= Fix(r.gain, 0, 16, 1);
    changed |= Fix(r.drive, 0, 1, 0);
    changed |= Fix(r.peak, 0, 1, 0.8f);
    return changed;
}

std::vector<float> RenderSound(const SoundRecipe& recipe, int rate, float frequencyScale, float heldLength,
                               bool normalise) {
    float duration = 0;
    for (const auto& L : recipe.layers) {
        const float length = heldLength >= 0 ? heldLength : L.length;
        duration = std::max(duration, L.start + length + L.envelope.release);
    }
    // The small allowance keeps float noise (0.5 + 0.1 s is a hair over 0.6 s) from adding a sample.
    std::vector<float> out(static_cast<std::size_t>(std::max(0.0, std::ceil(static_cast<double>(duration) * rate - 1e-2))));
    synth::Noise noise(recipe.seed);
    for (const auto& L : recipe.layers) {
        const float length = heldLength >= 0 ? heldLength : L.length;
        // Offset and count are rounded separately from the buffer's size, so both are limited to
        // the room left. A layer starting at 0.5 s at 44100 Hz has offset 22050; if its count
        // rounds up to 4411 with 4410 samples left, the extra one is dropped.
        const auto offset = std::min(out.size(), static_cast<std::size_t>(std::lround(L.start * static_cast<float>(rate))));
        const auto count = std::min(out.size() - offset,
                                    static_cast<std::size_t>(std::ceil((length + L.envelope.release) * static_cast<float>(rate))));
        synth::RenderLayer(L, frequencyScale, length, noise, rate, out.data() + offset, count);
    }
    if (recipe.drive > 0) {
        const float k = 1.0f + 4.0f * recipe.drive;
        // Dividing by tanh(k) keeps full scale at 1 while quieter samples rise: at drive 0.5, k is
        // 3 and a sample of 0.5 becomes about 0.91.
        const float norm = 1.0f / std::tanh(k);
        for (float& s : out) s = std::tanh(k * s) * norm;
    }
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    // Silence has a peak of 0 and keeps a scale of 1, which avoids a division by zero. Gain
    // applies on top of the scaling, so peak 0.8 with gain 2 reaches 1.6, which Synthesize then
    // cuts to 1.
    const float scale = normalise && recipe.peak > 0 && peak > 0 ? recipe.peak / peak : 1.0f;
    for (float& s : out) s *= scale * recipe.gain;
    return out;
}

void ReportProblem(std::vector<std::string>* problems, std::string text) {
    if (problems)
        problems->push_back(std::move(text));
    else
        Log::Warning(text);
}

AudioClipPtr Synthesize(const SoundRecipe& recipe, int sampleRate, std::vector<std::string>* problems) {
    // Sanitize edits in place, so it gets a copy and the caller's recipe keeps its values.
    SoundRecipe r = recipe;
    if (Sanitize(r)) ReportProblem(problems, fmt::format("[audio] sound '{}' had values out of range; they were clamped", r.name));
    auto samples = RenderSound(r, sampleRate);
    for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
    return std::make_shared<AudioClip>(r.name, sampleRate, std::move(samples));
}

}  // namespace engine
