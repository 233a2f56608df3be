#pragma once
// SoundBank: the game's clips by name, synthesised from recipes at start-up. Recipes come from
// code (builtin_sounds.hpp) and may be replaced by JSON ones (recipe_json.hpp) before Build.
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/synth/music_recipe.hpp"
#include "engine/audio/synth/recipe_json.hpp"
#include "engine/audio/synth/sound_recipe.hpp"

namespace engine {

class SoundBank {
public:
    // A recipe of a name already known replaces the old one; its clip is made again by Build.
    void Add(SoundRecipe recipe);
    void Add(MusicRecipe recipe);
    // Adds the recipes read from JSON text; returns how many. Unreadable ones are reported and the
    // recipes already in the bank stay as they were.
    int AddJson(std::string_view text, std::string_view origin);

    // Synthesises every recipe that has no clip yet (on a few threads) and logs how long it took.
    void Build();
    double lastBuildMilliseconds() const { return _lastBuildMs; }

    // The clip of a recipe (made now if Build has not run). Null for an unknown name, which is
    // reported once per name: a missing sound must not stop the game.
    AudioClipPtr Get(std::string_view name);
    bool Has(std::string_view name) const;
    std::vector<std::string> names() const;
    std::size_t size() const { return _entries.size(); }
    // Every recipe, for writing them out to tune (RecipesToJson).
    RecipeSet recipes() const;

private:
    struct Entry {
        std::variant<SoundRecipe, MusicRecipe> recipe;
        AudioClipPtr clip;
    };
    static AudioClipPtr Make(const Entry& e, std::vector<std::string>* problems);

    std::map<std::string, Entry, std::less<>> _entries;
    std::set<std::string, std::less<>> _reportedMissing;
    double _lastBuildMs = 0;
};

}  // namespace engine
