/*
 * Describes the game's effects, menu sounds and music as recipes and adds them to a SoundBank.
 * Small helpers build the pieces: Env and Flt fill the shaping structs, Sound wraps layers into a
 * named effect, and Instrument and Part do the same for the voices of a track. AddBuiltinSounds is
 * the entry point and runs the three groups in turn on the bank it is given. Nothing is kept
 * between calls, so changing a sound means changing its numbers here.
 */
#include "engine/audio/builtin_sounds.hpp"

#include <string>
#include <utility>

#include "engine/audio/sound_bank.hpp"

// The recipes name only the fields they change; the rest keep the struct's defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace engine {
namespace {

using W = Waveform;
using F = FilterType;

// Equal-tempered pitches in hertz. An octave doubles the number, so C6 at 1046.50 is twice C5 at
// 523.25, and the recipes write 2 * C6 or 2 * B5 for the notes above this range.
constexpr float C5 = 523.25f, E5 = 659.26f, G5 = 783.99f, B5 = 987.77f, C6 = 1046.50f, D6 = 1174.66f, E6 = 1318.51f;

Envelope Env(float a, float d, float s, float r) { return {a, d, s, r}; }
// The arguments come in a different order from the struct's fields: q is third here but last in
// Filter, so that a fixed filter can leave out cutoffEnd. Flt(F::LowPass, 4000, 0.7f, 800)
// therefore has to spell out q to reach the end cutoff of 800.
Filter Flt(FilterType type, float cutoff, float q = 0.7f, float cutoffEnd = 0) { return {type, cutoff, cutoffEnd, q}; }

// The trailing arguments are positional, so a recipe that wants its own seed has to write peak and
// drive as well, as in 0.8f, 0, 11. The effects built here with a noise layer each pass a
// different seed; those made only of tones keep the default 1.
SoundRecipe Sound(std::string_view name, std::vector<ToneLayer> layers, float peak = 0.8f, float drive = 0,
                  std::uint32_t seed = 1) {
    SoundRecipe r;
    r.name = std::string(name);
    r.layers = std::move(layers);
    r.peak = peak;
    r.drive = drive;
    r.seed = seed;
    return r;
}

// A voice-like grunt: a buzzing saw through two formant band-passes, the way a short vowel is
// shaped by the mouth, with a breath of noise at the front.
SoundRecipe Grunt(std::string_view name, float f0, float f1, float length, float formant1, float formant2,
                  float formant1End, float formant2End, std::uint32_t seed) {
    // The three saws share this envelope, the pitch glide and the length, so they swell and fall
    // as one voice. The third one skips the formants and puts a quiet low body, below 700, under
    // them.
    const Envelope env = Env(0.012f, 0.03f, 0.85f, 0.07f);
    return Sound(name,
                 {
                     {.wave = W::Saw, .frequency = f0, .frequencyEnd = f1, .length = length, .gain = 1.0f,
                      .envelope = env, .filter = Flt(F::BandPass, formant1, 5, formant1End)},
                     {.wave = W::Saw, .frequency = f0, .frequencyEnd = f1, .length = length, .gain = 0.7f,
                      .envelope = env, .filter = Flt(F::BandPass, formant2, 6, formant2End)},
                     {.wave = W::Saw, .frequency = f0, .frequencyEnd = f1, .length = length, .gain = 0.25f,
                      .envelope = env, .filter = Flt(F::LowPass, 700)},
                     {.wave = W::Noise, .length = 0.02f, .gain = 0.08f, .envelope = Env(0.003f, 0.02f, 0.3f, 0.04f),
                      .filter = Flt(F::HighPass, 2500)},
                 },
                 0.75f, 0.2f, seed);
}

// Layers of one sound run together from the beginning unless they set start. The noise seeds here
// are 11 to 17 for the effects and 21 to 24 for the grunts; a new noisy effect should take an
// unused one if its noise is to differ.
void AddEffects(SoundBank& bank) {
    // The slingshot's release: a band of air sweeping up, with a short twang under it.
    bank.Add(Sound(sounds::kDash, {
        {.wave = W::Noise, .length = 0.10f, .gain = 0.9f, .envelope = Env(0.01f, 0.05f, 0.6f, 0.12f),
         .filter = Flt(F::BandPass, 500, 1.2f, 3500)},
        {.wave = W::Triangle, .frequency = 220, .frequencyEnd = 660, .length = 0.06f, .gain = 0.45f,
         .envelope = Env(0.002f, 0.04f, 0.3f, 0.06f)},
    }, 0.8f, 0, 11));
    // A punch: a falling thump, a crack of noise and a short square bite.
    bank.Add(Sound(sounds::kHit, {
        {.wave = W::Sine, .frequency = 160, .frequencyEnd = 50, .sweepTime = 0.12f, .length = 0.04f, .gain = 1,
         .envelope = Env(0.001f, 0.05f, 0.5f, 0.12f)},
        {.wave = W::Noise, .length = 0.015f, .gain = 0.7f, .envelope = Env(0.001f, 0.01f, 0.4f, 0.05f),
         .filter = Flt(F::LowPass, 4000, 0.7f, 800)},
        {.wave = W::Square, .frequency = 420, .frequencyEnd = 180, .length = 0.02f, .gain = 0.25f, .duty = 0.3f,
         .envelope = Env(0.001f, 0.02f, 0.3f, 0.04f)},
    }, 0.85f, 0.5f, 12));
    // Two attacks meeting: inharmonic partials ring like struck metal.
    bank.Add(Sound(sounds::kClash, {
        {.wave = W::Square, .frequency = 1180, .length = 0.01f, .gain = 0.35f,
         .envelope = Env(0.001f, 0.08f, 0.25f, 0.25f), .filter = Flt(F::BandPass, 2400, 2)},
        {.wave = W::Triangle, .frequency = 1730, .length = 0.01f, .gain = 0.5f,
         .envelope = Env(0.001f, 0.05f, 0.3f, 0.3f)},
        {.wave = W::Sine, .frequency = 2630, .length = 0.01f, .gain = 0.35f,
         .envelope = Env(0.001f, 0.04f, 0.2f, 0.35f)},
        {.wave = W::Noise, .length = 0.01f, .gain = 0.6f, .envelope = Env(0.001f, 0.02f, 0.2f, 0.04f),
         .filter = Flt(F::HighPass, 3000)},
    }, 0.75f, 0, 13));
    // Sent tumbling: a falling, wobbling whistle.
    bank.Add(Sound(sounds::kKnocked, {
        {.wave = W::Triangle, .frequency = 950, .frequencyEnd = 320, .sweep = SweepCurve::Linear, .length = 0.3f,
         .gain = 0.6f, .vibratoRate = 12, .vibratoDepth = 0.6f, .envelope = Env(0.01f, 0.05f, 0.8f, 0.1f)},
        {.wave = W::Noise, .length = 0.2f, .gain = 0.2f, .envelope = Env(0.02f, 0.1f, 0.5f, 0.1f),
         .filter = Flt(F::BandPass, 1200, 1)},
    }, 0.7f, 0, 14));
    // Off the edge: a deep, dull boom far below.
    bank.Add(Sound(sounds::kOut, {
        {.wave = W::Sine, .frequency = 110, .frequencyEnd = 35, .length = 0.25f, .gain = 1,
         .envelope = Env(0.005f, 0.1f, 0.7f, 0.35f)},
        {.wave = W::PinkNoise, .length = 0.25f, .gain = 0.8f, .envelope = Env(0.005f, 0.1f, 0.6f, 0.4f),
         .filter = Flt(F::LowPass, 900, 0.7f, 120)},
    }, 0.85f, 0.3f, 15));
    // Blown out of the arena: a blast, then a whistle climbing away.
    bank.Add(Sound(sounds::kBlowOut, {
        {.wave = W::Noise, .length = 0.15f, .gain = 0.9f, .envelope = Env(0.001f, 0.1f, 0.5f, 0.5f),
         .filter = Flt(F::LowPass, 6000, 0.7f, 400)},
        {.wave = W::Sine, .frequency = 140, .frequencyEnd = 30, .length = 0.2f, .gain = 1,
         .envelope = Env(0.001f, 0.1f, 0.6f, 0.4f)},
        {.wave = W::Saw, .frequency = 300, .frequencyEnd = 1500, .start = 0.05f, .length = 0.2f, .gain = 0.25f,
         .envelope = Env(0.05f, 0.1f, 0.5f, 0.2f), .filter = Flt(F::LowPass, 2000)},
    }, 0.9f, 0.6f, 16));
    // Back in the fight: a bright rising arpeggio with a shimmer on top.
    {
        std::vector<ToneLayer> layers;
        const float notes[] = {C5, E5, G5, C6};
        // The notes start at 0, 0.06, 0.12 and 0.18. Each has a length of 0.05 and a release of
        // 0.2, so they ring into one another and build up a C major chord.
        for (int i = 0; i < 4; ++i)
            layers.push_back({.wave = W::Triangle, .frequency = notes[i], .start = 0.06f * i, .length = 0.05f,
                              .gain = 0.6f, .envelope = Env(0.003f, 0.05f, 0.5f, 0.2f)});
        // Starts at 0.18, together with the last note (3 * 0.06), and an octave above it at 2093.
        // If the spacing in the loop changes, this start has to follow.
        layers.push_back({.wave = W::Sine, .frequency = 2 * C6, .start = 0.18f, .length = 0.15f, .gain = 0.25f,
                          .vibratoRate = 8, .vibratoDepth = 0.3f, .envelope = Env(0.05f, 0.1f, 0.5f, 0.3f)});
        bank.Add(Sound(sounds::kRespawn, std::move(layers), 0.7f));
    }
    // A skill: a rising, filtered buzz inside a sweep of air.
    bank.Add(Sound(sounds::kSkill, {
        {.wave = W::Saw, .frequency = 200, .frequencyEnd = 800, .length = 0.2f, .gain = 0.4f, .vibratoRate = 6,
         .vibratoDepth = 0.3f, .envelope = Env(0.02f, 0.1f, 0.6f, 0.15f), .filter = Flt(F::LowPass, 800, 1, 4000)},
        {.wave = W::Noise, .length = 0.2f, .gain = 0.5f, .envelope = Env(0.02f, 0.1f, 0.5f, 0.15f),
         .filter = Flt(F::BandPass, 1000, 1.2f, 5000)},
    }, 0.75f, 0, 17));

    // The two zeros are the formants' end values and equal Flt's own default, so this vowel passes
    // no end cutoff of its own. Only the pitch moves, from 190 down to 150.
    bank.Add(Grunt(sounds::kGrunts[0], 190, 150, 0.08f, 700, 1150, 0, 0, 21));       // "hup"
    bank.Add(Grunt(sounds::kGrunts[1], 170, 120, 0.12f, 800, 1250, 0, 0, 22));       // "hah"
    // The one grunt whose formants move. The first rises from 320 to 800 while the second falls
    // from 2200 to 1300, which is how the mouth goes from a tight "ee" to an open "ah".
    bank.Add(Grunt(sounds::kGrunts[2], 210, 160, 0.14f, 320, 2200, 800, 1300, 23));  // "hyah"
    bank.Add(Grunt(sounds::kGrunts[3], 150, 115, 0.09f, 500, 900, 0, 0, 24));        // "uh"
}

// These sounds are short and mostly tonal, with peaks of 0.55 to 0.7, while the fight effects lie
// between 0.7 and 0.9. Keep a new menu sound in that range if it should sit beside the others.
void AddMenuSounds(SoundBank& bank) {
    bank.Add(Sound(sounds::kClick, {
        {.wave = W::Sine, .frequency = 1500, .frequencyEnd = 900, .length = 0.008f, .gain = 1,
         .envelope = Env(0.0005f, 0.01f, 0.3f, 0.02f)},
        {.wave = W::Noise, .length = 0.003f, .gain = 0.3f, .envelope = Env(0.0005f, 0.003f, 0.2f, 0.005f),
         .filter = Flt(F::HighPass, 4000)},
    }, 0.6f, 0, 31));
    // A coin that bounces: the first strike is two tones a fifth apart (2400 and 3600), then
    // single ones follow at 0.05 and 0.085. The gaps shrink from 0.05 to 0.035 and the gains fall
    // from 0.6 through 0.45 to 0.3, as the bounces of a real coin do.
    bank.Add(Sound(sounds::kCoinDrop, {
        {.wave = W::Triangle, .frequency = 2400, .length = 0.01f, .gain = 0.6f, .envelope = Env(0.001f, 0.03f, 0.2f, 0.06f)},
        {.wave = W::Sine, .frequency = 3600, .length = 0.01f, .gain = 0.3f, .envelope = Env(0.001f, 0.02f, 0.2f, 0.05f)},
        {.wave = W::Triangle, .frequency = 2100, .start = 0.05f, .length = 0.01f, .gain = 0.45f,
         .envelope = Env(0.001f, 0.03f, 0.2f, 0.06f)},
        {.wave = W::Triangle, .frequency = 2250, .start = 0.085f, .length = 0.01f, .gain = 0.3f,
         .envelope = Env(0.001f, 0.03f, 0.2f, 0.05f)},
    }, 0.6f));
    // Two notes, B5 and then E6 a fourth higher. The second starts at 0.07, just after the first
    // one's length of 0.06, so they are heard as a step up and not as a chord. The low-pass at
    // 5000 takes the edge off the square waves.
    bank.Add(Sound(sounds::kCoinGet, {
        {.wave = W::Square, .frequency = B5, .length = 0.06f, .gain = 0.5f,
         .envelope = Env(0.002f, 0.02f, 0.7f, 0.01f), .filter = Flt(F::LowPass, 5000)},
        {.wave = W::Square, .frequency = E6, .start = 0.07f, .length = 0.12f, .gain = 0.5f,
         .envelope = Env(0.002f, 0.05f, 0.6f, 0.15f), .filter = Flt(F::LowPass, 5000)},
    }, 0.55f));
    {
        // The sweep triples its pitch from 330 to 990, an octave and a fifth. The loop below
        // appends the chimes to this same list, so all of it ends up in one sound.
        std::vector<ToneLayer> layers = {
            {.wave = W::Square, .frequency = 330, .frequencyEnd = 990, .length = 0.18f, .gain = 0.4f, .duty = 0.25f,
             .envelope = Env(0.01f, 0.05f, 0.7f, 0.08f), .filter = Flt(F::LowPass, 3000)},
        };
        const float notes[] = {G5, B5, D6};
        // The chimes start at 0.12, 0.17 and 0.22 and spell a G major chord. The first one comes
        // in before the sweep's length of 0.18 is over, which ties the two halves together.
        for (int i = 0; i < 3; ++i)
            layers.push_back({.wave = W::Triangle, .frequency = notes[i], .start = 0.12f + 0.05f * i, .length = 0.04f,
                              .gain = 0.5f, .envelope = Env(0.002f, 0.04f, 0.5f, 0.15f)});
        bank.Add(Sound(sounds::kStatUp, std::move(layers), 0.7f));
    }
    // A noise click comes first, and two tones answer it together at 0.03: 1567.98 is twice G5 and
    // 2093 twice C6, a fourth apart. Their starts must stay equal for them to sound as one chime.
    bank.Add(Sound(sounds::kEquip, {
        {.wave = W::Noise, .length = 0.02f, .gain = 0.6f, .envelope = Env(0.001f, 0.02f, 0.3f, 0.03f),
         .filter = Flt(F::BandPass, 2500, 1.5f)},
        {.wave = W::Triangle, .frequency = 1567.98f, .start = 0.03f, .length = 0.05f, .gain = 0.5f,
         .envelope = Env(0.002f, 0.05f, 0.4f, 0.2f)},
        {.wave = W::Triangle, .frequency = 2093, .start = 0.03f, .length = 0.05f, .gain = 0.3f,
         .envelope = Env(0.002f, 0.05f, 0.4f, 0.2f)},
    }, 0.65f, 0, 32));
    // The pitch halves from 700 to 350, a fall of one octave, where the sound for equipping ends
    // on high, steady tones.
    bank.Add(Sound(sounds::kRemove, {
        {.wave = W::Triangle, .frequency = 700, .frequencyEnd = 350, .length = 0.1f, .gain = 0.6f,
         .envelope = Env(0.005f, 0.05f, 0.6f, 0.08f)},
        {.wave = W::Noise, .length = 0.015f, .gain = 0.3f, .envelope = Env(0.001f, 0.015f, 0.3f, 0.02f),
         .filter = Flt(F::BandPass, 1800, 1.2f)},
    }, 0.6f, 0, 33));
    {
        std::vector<ToneLayer> layers;
        const float notes[] = {C5, E5, G5, C6};
        // A fanfare with starts at 0, 0.08, 0.16 and 0.24. The tests for i == 3 single out the
        // last note, which gets a length and a release of 0.3 where the others have 0.06 and 0.05,
        // so the phrase lands on a held C6.
        for (int i = 0; i < 4; ++i)
            layers.push_back({.wave = W::Square, .frequency = notes[i], .start = 0.08f * i, .length = i == 3 ? 0.3f : 0.06f,
                              .gain = 0.4f, .duty = 0.25f, .envelope = Env(0.003f, 0.05f, 0.6f, i == 3 ? 0.3f : 0.05f),
                              .filter = Flt(F::LowPass, 3500)});
        // These three start at 0.24, which is 3 * 0.08, so they come in with the held C6 and
        // complete the chord under it. A new spacing in the loop above needs a new start here.
        for (float f : {C5, E5, G5})
            layers.push_back({.wave = W::Triangle, .frequency = f, .start = 0.24f, .length = 0.3f, .gain = 0.3f,
                              .envelope = Env(0.01f, 0.1f, 0.6f, 0.3f)});
        bank.Add(Sound(sounds::kGetItem, std::move(layers), 0.7f));
    }
    // E5, then B5 a fifth higher at 0.06. The third layer doubles that second note an octave up at
    // a gain of only 0.15, which brightens it without being heard as a note of its own.
    bank.Add(Sound(sounds::kSetColor, {
        {.wave = W::Sine, .frequency = E5, .length = 0.05f, .gain = 0.6f, .envelope = Env(0.003f, 0.05f, 0.5f, 0.12f)},
        {.wave = W::Sine, .frequency = B5, .start = 0.06f, .length = 0.08f, .gain = 0.6f,
         .envelope = Env(0.003f, 0.05f, 0.5f, 0.2f)},
        {.wave = W::Triangle, .frequency = 2 * B5, .start = 0.06f, .length = 0.05f, .gain = 0.15f,
         .envelope = Env(0.003f, 0.05f, 0.4f, 0.15f)},
    }, 0.6f));
}

// Instruments of the music parts. Inside a pitched part a layer's frequency is a multiple of the
// note's pitch, so 1 is the note itself and 1.006 a slightly sharp copy that makes a pad wide.
SoundRecipe Instrument(std::vector<ToneLayer> layers, float gain = 1) {
    // Sets only layers and gain. The name, peak, drive and seed keep the defaults of SoundRecipe,
    // which is why Snare and Hat assign their seed afterwards.
    SoundRecipe r;
    r.layers = std::move(layers);
    r.gain = gain;
    return r;
}

// The two saws differ only in pitch. For a note at 440 the second runs at 442.64, so they drift in
// and out of step about 2.6 times a second, which gives the slow movement. Callers choose just the
// fade in and out: 0.25 and 0.6 in the lobby, but 0.08 and 0.3 in the faster second battle track.
SoundRecipe Pad(float attack, float release) {
    const Envelope e = Env(attack, 0.3f, 0.8f, release);
    return Instrument({{.wave = W::Saw, .frequency = 1, .gain = 0.5f, .envelope = e},
                       {.wave = W::Saw, .frequency = 1.006f, .gain = 0.5f, .envelope = e}});
}

// Frequencies are absolute here, falling from 120 to 45, so this belongs in a part whose pitched
// flag is false. In a pitched part the same numbers would be read as multiples of the note. The
// fall has its own sweepTime of 0.08, longer than the length of 0.03.
SoundRecipe Kick(float gain) {
    return Instrument({{.wave = W::Sine, .frequency = 120, .frequencyEnd = 45, .sweepTime = 0.08f, .length = 0.03f,
                        .gain = 1, .envelope = Env(0.001f, 0.08f, 0.3f, 0.15f)},
                       {.wave = W::Noise, .length = 0.003f, .gain = 0.15f, .envelope = Env(0.0005f, 0.003f, 0.2f, 0.01f),
                        .filter = Flt(F::LowPass, 3000)}},
                      gain);
}

// Band-passed noise makes the rattle and a short triangle, sliding from 220 to 180, the drum's
// skin. The frequencies are absolute, as in Kick. The seed is a parameter so that each track can
// have its own noise.
SoundRecipe Snare(float gain, std::uint32_t seed) {
    SoundRecipe r = Instrument({{.wave = W::Noise, .length = 0.02f, .gain = 0.8f, .envelope = Env(0.001f, 0.05f, 0.2f, 0.08f),
                                 .filter = Flt(F::BandPass, 1800, 0.8f)},
                                {.wave = W::Triangle, .frequency = 220, .frequencyEnd = 180, .length = 0.01f, .gain = 0.5f,
                                 .envelope = Env(0.001f, 0.03f, 0.2f, 0.05f)}},
                               gain);
    r.seed = seed;
    return r;
}

// A single very short burst of noise above 7000, which keeps it clear of the snare's band around
// 1800.
SoundRecipe Hat(float gain, std::uint32_t seed) {
    SoundRecipe r = Instrument({{.wave = W::Noise, .length = 0.005f, .gain = 1, .envelope = Env(0.001f, 0.02f, 0.1f, 0.03f),
                                 .filter = Flt(F::HighPass, 7000)}},
                               gain);
    r.seed = seed;
    return r;
}

// Fills MusicPart by position, so the order here has to match the order of its fields. The drums
// leave the filter at its default, since their layers carry filters of their own, while the
// pitched parts pass one for the whole part.
MusicPart Part(std::string name, bool pitched, SoundRecipe sound, std::string pattern, int transpose, float gain,
               Filter filter = {}) {
    return {std::move(name), pitched, std::move(sound), std::move(pattern), transpose, gain, filter};
}

// Every pattern is 16 steps long, written in four groups of four, one group to a beat. Keep that
// length when editing, so that the parts of a track stay lined up. Each track builds its own
// recipe in a block and moves it into the bank.
void AddMusic(SoundBank& bank) {
    {
        // The lobby: an unhurried I-vi-IV-V in C with sevenths, soft drums.
        MusicRecipe m;
        m.name = std::string(sounds::kLobbyMusic);
        m.bpm = 92;
        m.progression = {"Cmaj7", "Am7", "Fmaj7", "G"};
        // The snare falls on steps 4 and 12, counted from 0, and the hat mostly between the beats,
        // on 2, 6, 10 and 14, with one extra at 15 leading into the next bar. The keys have a
        // sustain of 0, so their notes die away like struck ones even when held.
        m.parts = {
            Part("pad", true, Pad(0.25f, 0.6f), "c--- ---- ---- ----", 0, 0.35f, Flt(F::LowPass, 1400)),
            Part("bass", true,
                 Instrument({{.wave = W::Triangle, .frequency = 1, .gain = 1, .envelope = Env(0.005f, 0.1f, 0.7f, 0.08f)}}),
                 "0--. 0-.. 2--. 0-..", -12, 0.8f, Flt(F::LowPass, 900)),
            Part("keys", true,
                 Instrument({{.wave = W::Triangle, .frequency = 1, .gain = 0.7f, .envelope = Env(0.002f, 0.25f, 0, 0.15f)},
                             {.wave = W::Sine, .frequency = 2, .gain = 0.3f, .envelope = Env(0.002f, 0.15f, 0, 0.1f)}}),
                 "0.2. 4.2. 3.2. 4.2.", 12, 0.3f, Flt(F::LowPass, 3500)),
            Part("kick", false, Kick(1), "X... .... X.x. ....", 0, 0.6f),
            Part("snare", false, Snare(1, 41), ".... x... .... x...", 0, 0.3f),
            Part("hat", false, Hat(1, 42), "..x. ..x. ..x. ..xx", 0, 0.2f),
        };
        bank.Add(std::move(m));
    }
    {
        // Battle: driving eighths in A minor, i-VI-III-VII, four on the floor.
        MusicRecipe m;
        m.name = std::string(sounds::kBattleMusic[0]);
        m.bpm = 128;
        m.progression = {"Am", "F", "C", "G"};
        // The kick hits steps 0, 4, 8 and 12, once a beat, or about every 0.47 seconds at 128
        // beats a minute. Bass, arp and hat all move on the even steps, which makes the eighths.
        // The pad is lower than in the lobby, 0.22 against 0.35, to leave room for them.
        m.parts = {
            Part("pad", true, Pad(0.1f, 0.3f), "c--- ---- ---- ----", 0, 0.22f, Flt(F::LowPass, 1800)),
            Part("bass", true,
                 Instrument({{.wave = W::Saw, .frequency = 1, .gain = 1, .envelope = Env(0.003f, 0.08f, 0.6f, 0.05f)}}),
                 "0.0. 0.0. 0.0. 0.1.", -12, 0.7f, Flt(F::LowPass, 1100, 1.2f)),
            Part("arp", true,
                 Instrument({{.wave = W::Square, .frequency = 1, .gain = 1, .duty = 0.25f,
                              .envelope = Env(0.002f, 0.1f, 0.3f, 0.05f)}}),
                 "0.1. 2.1. 3.2. 1.2.", 12, 0.22f, Flt(F::LowPass, 3000)),
            Part("kick", false, Kick(1), "X... X... X... X...", 0, 0.8f),
            Part("snare", false, Snare(1, 51), ".... X... .... X...", 0, 0.4f),
            Part("hat", false, Hat(1, 52), "x.X. x.X. x.X. x.X.", 0, 0.2f),
        };
        bank.Add(std::move(m));
    }
    {
        // Battle, second track: D minor, i-VI-III-VII, a tresillo bass and running sixteenths.
        MusicRecipe m;
        m.name = std::string(sounds::kBattleMusic[1]);
        m.bpm = 140;
        m.progression = {"Dm", "Bb", "F", "C"};
        // The bass starts notes on steps 0, 3, 6, 8, 11 and 14, so the gaps run 3, 3, 2 and then
        // the same again; moving one start breaks that figure. The hat fills all 16 steps and is
        // therefore the quietest part, at 0.15.
        m.parts = {
            Part("pad", true, Pad(0.08f, 0.3f), "c--- ---- ---- ----", 0, 0.2f, Flt(F::LowPass, 2000)),
            Part("bass", true,
                 Instrument({{.wave = W::Square, .frequency = 1, .gain = 1, .duty = 0.4f,
                              .envelope = Env(0.003f, 0.1f, 0.5f, 0.05f)}}),
                 "0-.0 -.0. 0-.0 -.2.", -12, 0.6f, Flt(F::LowPass, 900, 1.4f)),
            Part("arp", true,
                 Instrument({{.wave = W::Triangle, .frequency = 1, .gain = 0.8f, .envelope = Env(0.002f, 0.08f, 0.3f, 0.05f)},
                             {.wave = W::Square, .frequency = 1, .gain = 0.2f, .duty = 0.5f,
                              .envelope = Env(0.002f, 0.05f, 0.2f, 0.04f)}}),
                 "0.2. 1.2. 0.2. 1.3.", 12, 0.28f, Flt(F::LowPass, 3200)),
            Part("kick", false, Kick(1), "X... ..x. X... ..x.", 0, 0.8f),
            Part("snare", false, Snare(1, 61), ".... X... .... X..x", 0, 0.4f),
            Part("hat", false, Hat(1, 62), "xxXx xxXx xxXx xxXx", 0, 0.15f),
        };
        bank.Add(std::move(m));
    }
}

}  // namespace

// The one function here visible outside the file; the rest sit in the unnamed namespace. A new
// group of sounds needs its call added here to reach the bank.
void AddBuiltinSounds(SoundBank& bank) {
    AddEffects(bank);
    AddMenuSounds(bank);
    AddMusic(bank);
}

}  // namespace engine
