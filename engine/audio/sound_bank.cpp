/*
 * Holds recipes by name beside the clips made from them. Add and AddJson store a recipe with a
 * null clip, Build fills the null clips across a few threads, and Get hands a clip out, making it
 * on the spot if it is still null. Nothing here locks the entries, so other calls on the same bank
 * must not overlap with Build or with a Get that makes a clip.
 */
#include "engine/audio/sound_bank.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

#include "engine/audio/synth/synthesize.hpp"
#include "engine/core/log.hpp"

namespace engine {

void SoundBank::Add(SoundRecipe recipe) {
    // The name is copied out first because the recipe is moved into the entry in the next call.
    // Replacing the whole entry also resets its clip to null, which is what makes Build or Get
    // synthesise it again.
    std::string name = recipe.name;
    _entries.insert_or_assign(std::move(name), Entry{std::move(recipe), nullptr});
}

void SoundBank::Add(MusicRecipe recipe) {
    std::string name = recipe.name;
    _entries.insert_or_assign(std::move(name), Entry{std::move(recipe), nullptr});
}

int SoundBank::AddJson(std::string_view text, std::string_view origin) {
    RecipeSet set;
    if (!ParseRecipes(text, origin, set)) return 0;
    int n = 0;
    // Sounds and music share one set of names and music goes in second, so a loop named like a
    // sound replaces it; both still count in the result.
    for (auto& r : set.sounds) Add(std::move(r)), ++n;
    for (auto& m : set.music) Add(std::move(m)), ++n;
    return n;
}

AudioClipPtr SoundBank::Make(const Entry& e, std::vector<std::string>* problems) {
    return std::visit([problems](const auto& r) { return Synthesize(r, kSynthRate, problems); }, e.recipe);
}

void SoundBank::Build() {
    const auto t0 = std::chrono::steady_clock::now();
    // Pointers to map entries stay valid because nothing is inserted or erased while the workers
    // run.
    std::vector<Entry*> todo;
    for (auto& [name, e] : _entries)
        if (!e.clip) todo.push_back(&e);
    // Recipes are independent and synthesis touches no shared state, so a few threads share the
    // work; the result does not depend on which thread made what. Problems are logged afterwards,
    // in name order, from this thread.
    std::vector<std::vector<std::string>> problems(todo.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // fetch_add gives each index to one worker, which alone writes that entry's clip and
        // problem list, so neither needs a lock.
        for (std::size_t i; (i = next.fetch_add(1)) < todo.size();) todo[i]->clip = Make(*todo[i], &problems[i]);
    };
#ifdef __EMSCRIPTEN__
    const unsigned threads = 1;  // a page has no threads to spare
#else
    const unsigned threads = std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()), 4);
#endif
    std::vector<std::thread> pool;
    // Counting starts at 1 because this thread works too: with two clips to make, at most one
    // extra thread starts.
    for (unsigned t = 1; t < threads && t < todo.size(); ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();

    double seconds = 0;
    for (std::size_t i = 0; i < todo.size(); ++i) {
        for (const auto& p : problems[i]) Log::Warning(p);
        seconds += todo[i]->clip->length();
    }
    const auto made = todo.size();
    _lastBuildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    Log::InfoLocal("[audio] synthesised {} clips ({:.1f} s of sound) in {:.1f} ms", made, seconds, _lastBuildMs);
}

AudioClipPtr SoundBank::Get(std::string_view name) {
    auto it = _entries.find(name);
    if (it == _entries.end()) {
        if (_reportedMissing.insert(std::string(name)).second) Log::Warning("[audio] no sound named '{}'", name);
        return nullptr;
    }
    if (!it->second.clip) it->second.clip = Make(it->second, nullptr);
    return it->second.clip;
}

bool SoundBank::Has(std::string_view name) const { return _entries.find(name) != _entries.end(); }

std::vector<std::string> SoundBank::names() const {
    std::vector<std::string> out;
    out.reserve(_entries.size());
    for (const auto& [name, e] : _entries) out.push_back(name);
    return out;
}

RecipeSet SoundBank::recipes() const {
    RecipeSet set;
    for (const auto& [name, e] : _entries) {
        if (const auto* s = std::get_if<SoundRecipe>(&e.recipe))
            set.sounds.push_back(*s);
        else
            set.music.push_back(std::get<MusicRecipe>(e.recipe));
    }
    return set;
}

}  // namespace engine
