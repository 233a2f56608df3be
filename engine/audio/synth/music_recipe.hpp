#pragma once
// A music loop as data: a chord progression (one chord per bar) and parts that play it from step
// patterns, rendered into one clip that loops without a seam (notes ringing past the end come
// back in at the start).
//
// Pattern steps (16 per bar by default; a pattern shorter or longer than the loop repeats):
//   '.' rest    '-' hold the previous note one step longer
//   '0'..'9'    chord tone (0 the root, 1 the next tone up...; past the chord's tones, an octave up)
//   'c'         the whole chord
//   'x' / 'X'   a hit, soft / accented (the root in a pitched part)
//   ' ' and '|' are ignored, to group the steps for the eye
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/synth/sound_recipe.hpp"

namespace engine {

struct MusicPart {
    std::string name;
    // Pitched: every note plays `sound` with its layers' frequencies taken as multiples of the
    // note's pitch and their lengths set by the note. Unpitched (drums): `sound` plays as it is.
    // Inside a loop the sound's own peak is not applied: its gain and the part's gain set the
    // balance, and the finished loop is brought to the music's peak.
    bool pitched = true;
    SoundRecipe sound;
    std::string pattern;
    int transpose = 0;   // semitones from the chord's root octave (roots sit from C3 up)
    float gain = 1;
    Filter filter;       // over the whole part; swept cutoffs are ignored here
};

struct MusicRecipe {
    std::string name;
    float bpm = 110;
    int beatsPerBar = 4;
    int stepsPerBeat = 4;
    std::vector<std::string> progression;  // chord names: "Am", "Fmaj7", "C", "G7", "Dsus4"
    std::vector<MusicPart> parts;
    float gain = 1;
    float peak = 0.7f;
    std::uint32_t seed = 1;
};

bool Sanitize(MusicRecipe& recipe);

}  // namespace engine
