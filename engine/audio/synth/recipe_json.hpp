#pragma once
// Recipes as JSON, so sounds can be tuned without a build:
//   {"sounds": [{"name": "sfx_hit", "peak": 0.8, "layers": [{"wave": "sine", "frequency": 180,
//                "frequencyEnd": 60, "length": 0.05, "envelope": {"release": 0.12}}]}],
//    "music":  [{"name": "bgm_lobby", "bpm": 96, "progression": ["Cmaj7", "Am7"],
//                "parts": [{"name": "bass", "pattern": "0...0.0.", "transpose": -12, "sound": {...}}]}]}
// Fields left out keep the defaults of the recipe structs. Waves: "sine", "square", "triangle",
// "saw", "noise", "pink"; filters: "none", "lowpass", "highpass", "bandpass"; sweeps:
// "exponential", "linear".
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/synth/music_recipe.hpp"
#include "engine/audio/synth/sound_recipe.hpp"

namespace engine {

struct RecipeSet {
    std::vector<SoundRecipe> sounds;
    std::vector<MusicRecipe> music;
};

// A recipe that cannot be read (a wrong type, an unknown wave, no name) is reported with its name
// and left out; the others are kept. Unknown fields are reported and ignored. Returns false when
// the text is not a JSON object at all (nothing is read then).
bool ParseRecipes(std::string_view text, std::string_view origin, RecipeSet& out);
std::string RecipesToJson(const RecipeSet& recipes);

}  // namespace engine
