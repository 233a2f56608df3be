/*
 * Turns chord names into MIDI notes, and notes into frequencies, for the music renderer.
 */
#include "engine/audio/synth/chord.hpp"

#include <cmath>
#include <utility>

namespace engine {

int Chord::Tone(int index) const {
    if (intervals.empty()) return root;
    const int n = static_cast<int>(intervals.size());
    if (index < 0) index = 0;
    // For a triad 0, 4, 7, index 4 is tone 4 % 3 = 1 raised by 4 / 3 = 1 octave: root + 4 + 12.
    return root + intervals[static_cast<std::size_t>(index % n)] + 12 * (index / n);
}

std::optional<Chord> ParseChord(std::string_view name) {
    if (name.empty()) return std::nullopt;
    static constexpr int kLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semis = kLetter[letter - 'A'];
    std::size_t i = 1;
    if (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
        semis += name[i] == '#' ? 1 : -1;
        ++i;
    }
    // Wraps accidentals back into 0..11 so the root stays within 48..59: Cb gives -1, then 11, and
    // B# gives 12, then 0.
    semis = (semis + 12) % 12;
    const std::string_view quality = name.substr(i);
    static const std::pair<std::string_view, std::vector<int>> kQualities[] = {
        {"", {0, 4, 7}},         {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}},    {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},   {"sus2", {0, 2, 7}},     {"sus4", {0, 5, 7}},     {"dim", {0, 3, 6}},
        {"aug", {0, 4, 8}},      {"add9", {0, 4, 7, 14}}, {"m9", {0, 3, 7, 10, 14}},
    };
    // The rest of the name must match a quality whole, so Am9 is found but Am11 is refused.
    for (const auto& [q, intervals] : kQualities)
        if (q == quality) return Chord{48 + semis, intervals};
    return std::nullopt;
}

float MidiToHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

}  // namespace engine
