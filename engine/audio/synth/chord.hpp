#pragma once
// Chord names for the music recipes: a root (A..G, then # or b), then a quality: "" major, "m",
// "7", "maj7", "m7", "sus2", "sus4", "dim", "aug", "add9", "m9".
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

struct Chord {
    int root = 48;               // MIDI note; roots sit in the octave from C3 (48) up
    std::vector<int> intervals;  // semitones above the root, the root's 0 first
    // MIDI note of chord tone `index`; indices past the tones go up by octaves.
    int Tone(int index) const;
};

std::optional<Chord> ParseChord(std::string_view name);
float MidiToHz(float midi);

}  // namespace engine
