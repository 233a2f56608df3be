#pragma once
// Recipes to clips. Same recipe, same samples: synthesis uses no global state and no clock.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/synth/music_recipe.hpp"
#include "engine/audio/synth/sound_recipe.hpp"

namespace engine {

inline constexpr int kSynthRate = 44100;

// What was wrong with a recipe (values clamped, unknown chords) is logged as a warning, or added
// to `problems` when given, so a caller synthesising on worker threads can log it in order.
AudioClipPtr Synthesize(const SoundRecipe& recipe, int sampleRate = kSynthRate,
                        std::vector<std::string>* problems = nullptr);
AudioClipPtr Synthesize(const MusicRecipe& recipe, int sampleRate = kSynthRate,
                        std::vector<std::string>* problems = nullptr);

// Logs `text` as a warning, or keeps it in `problems` when given.
void ReportProblem(std::vector<std::string>* problems, std::string text);

// The samples of a sound; music parts use it with each note's pitch and length. `frequencyScale`
// multiplies every layer's frequencies, `heldLength` (when >= 0) replaces every layer's length,
// and `normalise` applies the recipe's peak.
std::vector<float> RenderSound(const SoundRecipe& recipe, int sampleRate, float frequencyScale = 1,
                               float heldLength = -1, bool normalise = true);

}  // namespace engine
