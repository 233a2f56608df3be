#pragma once
// A sound effect as data: layers of tones and noise, each with its own pitch sweep, envelope and
// filter, started at their own offsets and mixed. Designers tune these (in code or as JSON, see
// recipe_json.hpp); Synthesize turns one into samples, the same samples every time.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise, PinkNoise };
enum class FilterType { None, LowPass, HighPass, BandPass };
enum class SweepCurve { Exponential, Linear };

// Attack, decay, sustain, release: seconds, except sustain, the level (0..1) held after the decay.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.8f;
    float release = 0.08f;
};

// A resonant two-pole filter. The cutoff may sweep over the layer's sound.
struct Filter {
    FilterType type = FilterType::None;
    float cutoff = 2000;     // Hz
    float cutoffEnd = 0;     // Hz at the end of the sweep; 0 keeps the cutoff fixed
    float resonance = 0.7f;  // Q; 0.7 is flat, higher rings
};

struct ToneLayer {
    Waveform wave = Waveform::Sine;
    float frequency = 440;     // Hz; inside a pitched music part, a multiple of the note's pitch
    float frequencyEnd = 0;    // Hz at the end of the sweep (a multiple inside music); 0 = no sweep
    SweepCurve sweep = SweepCurve::Exponential;
    float sweepTime = 0;       // seconds the sweep takes; 0 = the whole layer
    float start = 0;           // seconds after the sound begins
    float length = 0.2f;       // seconds held before the release (set by the note inside music)
    float gain = 1;
    float duty = 0.5f;         // pulse width of Square
    float vibratoRate = 0;     // Hz
    float vibratoDepth = 0;    // semitones
    Envelope envelope;
    Filter filter;
};

struct SoundRecipe {
    std::string name;
    std::vector<ToneLayer> layers;
    float gain = 1;            // after the layers are mixed
    float drive = 0;           // soft saturation, 0 = clean; gives hits some weight
    float peak = 0.8f;         // the loudest sample is scaled to this; 0 keeps the mixed level
    std::uint32_t seed = 1;    // the noise generator's seed
};

// Frequencies, lengths and counts are clamped to sane ranges before synthesis (a recipe of 10^9
// seconds would take the memory of the phone); Sanitize says whether anything had to change.
bool Sanitize(SoundRecipe& recipe);

}  // namespace engine
