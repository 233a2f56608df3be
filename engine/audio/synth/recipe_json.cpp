/*
 * Converts recipes to and from JSON. ParseRecipes parses the text, then gives each list element
 * its own Reader, which fills a default-built recipe field by field and throws on the first value
 * of the wrong kind; the catch around it drops that recipe and goes on to the next. RecipesToJson
 * writes the same field names back through LayerJson and SoundJson. A new field therefore has to
 * be added in three places: the known-field list, the read call and the writer.
 */
#include "engine/audio/synth/recipe_json.hpp"

#include <initializer_list>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/io/json_reader.hpp"

namespace engine {
namespace {

using nlohmann::json;

// Thrown by Reader to abandon one recipe. ParseRecipes prints the message after "left out:", so
// messages are worded to follow that.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One row of a table that serves both directions: Reader::Enum looks up by name and NameOf by
// value, so a new enum value needs only one new row here.
template <class E>
struct Names {
    E value;
    const char* name;
};
constexpr Names<Waveform> kWaves[] = {{Waveform::Sine, "sine"},   {Waveform::Square, "square"},
                                      {Waveform::Triangle, "triangle"}, {Waveform::Saw, "saw"},
                                      {Waveform::Noise, "noise"}, {Waveform::PinkNoise, "pink"}};
constexpr Names<FilterType> kFilters[] = {{FilterType::None, "none"},
                                          {FilterType::LowPass, "lowpass"},
                                          {FilterType::HighPass, "highpass"},
                                          {FilterType::BandPass, "bandpass"}};
constexpr Names<SweepCurve> kSweeps[] = {{SweepCurve::Exponential, "exponential"}, {SweepCurve::Linear, "linear"}};

template <class E, std::size_t N>
const char* NameOf(const Names<E> (&table)[N], E value) {
    for (const auto& n : table)
        if (n.value == value) return n.name;
    // A value without a row is written as the first row's name, so the text still names something
    // that Enum can read back.
    return table[0].name;
}

// Reads one recipe. The field helpers share a rule: an absent key leaves the output untouched, so
// the struct's default stands, and a value of the wrong type throws. Ranges are not checked here;
// music recipes are clamped when they are synthesised.
class Reader {
public:
    Reader(std::string_view origin, std::string recipe) : _origin(origin), _recipe(std::move(recipe)) {}

    // Call this before reading fields from a value. In this library find on something that is not
    // an object just reports the key as absent, so without the check a stray number would pass as
    // a recipe of defaults. Unknown keys only warn, which brings misspelt names to light.
    void Object(const json& j, const char* what, std::initializer_list<const char*> known) {
        if (!j.is_object()) throw ReadError(std::string(what) + " is not an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool ok = false;
            for (const char* k : known) ok |= it.key() == k;
            if (!ok) Log::Warning("[audio] {}: recipe '{}': unknown field '{}' in {}", _origin, _recipe, it.key(), what);
        }
    }
    void Num(const json& j, const char* key, float& out) {
        if (auto it = j.find(key); it != j.end()) {
            // Accepts whole numbers as well as fractions, so "peak": 1 is fine.
            if (!it->is_number()) throw ReadError(std::string("'") + key + "' is not a number");
            out = it->get<float>();
        }
    }
    void Int(const json& j, const char* key, int& out) {
        if (auto it = j.find(key); it != j.end()) {
            // Goes by how the number is written: 4 passes, but 4.0 is stored as a floating-point
            // value and is refused.
            if (!it->is_number_integer()) throw ReadError(std::string("'") + key + "' is not an integer");
            out = it->get<int>();
        }
    }
    void Seed(const json& j, std::uint32_t& out) {
        if (auto it = j.find("seed"); it != j.end()) {
            if (!it->is_number_unsigned()) throw ReadError("'seed' is not a non-negative integer");
            // The parser stores non-negative integers as unsigned, so 0 passes and -1 does not. A
            // larger seed keeps its low 32 bits: 4294967297 becomes 1.
            out = static_cast<std::uint32_t>(it->get<std::uint64_t>());
        }
    }
    void Bool(const json& j, const char* key, bool& out) {
        if (auto it = j.find(key); it != j.end()) {
            if (!it->is_boolean()) throw ReadError(std::string("'") + key + "' is not true or false");
            out = it->get<bool>();
        }
    }
    void Str(const json& j, const char* key, std::string& out) {
        if (auto it = j.find(key); it != j.end()) {
            if (!it->is_string()) throw ReadError(std::string("'") + key + "' is not text");
            out = it->get<std::string>();
        }
    }
    template <class E, std::size_t N>
    void Enum(const json& j, const char* key, const Names<E> (&table)[N], E& out) {
        std::string s;
        // Absence must be settled before the lookup, because the empty string left by a missing
        // key would match no row and throw. Matching is exact, so "Sine" is refused where "sine"
        // is accepted.
        if (j.find(key) == j.end()) return;
        Str(j, key, s);
        for (const auto& n : table)
            if (s == n.name) {
                out = n.value;
                return;
            }
        throw ReadError(std::string("'") + key + "' has an unknown value '" + s + "'");
    }

    void ReadLayer(const json& j, ToneLayer& L) {
        Object(j, "a layer",
               {"wave", "frequency", "frequencyEnd", "sweep", "sweepTime", "start", "length", "gain", "duty",
                "vibratoRate", "vibratoDepth", "envelope", "filter"});
        Enum(j, "wave", kWaves, L.wave);
        Num(j, "frequency", L.frequency);
        Num(j, "frequencyEnd", L.frequencyEnd);
        Enum(j, "sweep", kSweeps, L.sweep);
        Num(j, "sweepTime", L.sweepTime);
        Num(j, "start", L.start);
        Num(j, "length", L.length);
        Num(j, "gain", L.gain);
        Num(j, "duty", L.duty);
        Num(j, "vibratoRate", L.vibratoRate);
        Num(j, "vibratoDepth", L.vibratoDepth);
        if (auto it = j.find("envelope"); it != j.end()) {
            // Only the fields given are overwritten, so an envelope with just a release keeps the
            // layer's default attack, decay and sustain.
            Object(*it, "an envelope", {"attack", "decay", "sustain", "release"});
            Num(*it, "attack", L.envelope.attack);
            Num(*it, "decay", L.envelope.decay);
            Num(*it, "sustain", L.envelope.sustain);
            Num(*it, "release", L.envelope.release);
        }
        if (auto it = j.find("filter"); it != j.end()) ReadFilter(*it, L.filter);
    }
    void ReadFilter(const json& j, Filter& f) {
        Object(j, "a filter", {"type", "cutoff", "cutoffEnd", "resonance"});
        Enum(j, "type", kFilters, f.type);
        Num(j, "cutoff", f.cutoff);
        Num(j, "cutoffEnd", f.cutoffEnd);
        Num(j, "resonance", f.resonance);
    }
    // needName is false for a sound inside a music part, which is reached through its part and not
    // looked up by name in the bank.
    void ReadSound(const json& j, SoundRecipe& r, bool needName) {
        Object(j, "a sound", {"name", "layers", "gain", "drive", "peak", "seed"});
        Str(j, "name", r.name);
        if (needName && r.name.empty()) throw ReadError("it has no name");
        Num(j, "gain", r.gain);
        Num(j, "drive", r.drive);
        Num(j, "peak", r.peak);
        Seed(j, r.seed);
        if (auto it = j.find("layers"); it != j.end()) {
            if (!it->is_array()) throw ReadError("'layers' is not a list");
            // A given list replaces whatever layers the recipe holds by default. An empty list is
            // accepted and leaves none; a music part with such a sound is skipped when the loop is
            // rendered.
            r.layers.clear();
            for (const auto& l : *it) ReadLayer(l, r.layers.emplace_back());
        }
    }
    void ReadMusic(const json& j, MusicRecipe& r) {
        Object(j, "a music loop",
               {"name", "bpm", "beatsPerBar", "stepsPerBeat", "progression", "parts", "gain", "peak", "seed"});
        Str(j, "name", r.name);
        if (r.name.empty()) throw ReadError("it has no name");
        Num(j, "bpm", r.bpm);
        Int(j, "beatsPerBar", r.beatsPerBar);
        Int(j, "stepsPerBeat", r.stepsPerBeat);
        Num(j, "gain", r.gain);
        Num(j, "peak", r.peak);
        Seed(j, r.seed);
        if (auto it = j.find("progression"); it != j.end()) {
            if (!it->is_array()) throw ReadError("'progression' is not a list");
            for (const auto& c : *it) {
                if (!c.is_string()) throw ReadError("a chord is not text");
                // Chord names are kept as text here. One that cannot be parsed is reported at
                // synthesis, where the chord before it is used instead.
                r.progression.push_back(c.get<std::string>());
            }
        }
        if (auto it = j.find("parts"); it != j.end()) {
            if (!it->is_array()) throw ReadError("'parts' is not a list");
            for (const auto& pj : *it) {
                // The reference stays valid for this pass because nothing else is appended to the
                // parts until the next one. An error in any part throws out of ReadMusic and so
                // drops the whole loop.
                MusicPart& p = r.parts.emplace_back();
                Object(pj, "a part", {"name", "pitched", "sound", "pattern", "transpose", "gain", "filter"});
                Str(pj, "name", p.name);
                Bool(pj, "pitched", p.pitched);
                Str(pj, "pattern", p.pattern);
                Int(pj, "transpose", p.transpose);
                Num(pj, "gain", p.gain);
                if (auto f = pj.find("filter"); f != pj.end()) ReadFilter(*f, p.filter);
                if (auto s = pj.find("sound"); s != pj.end()) ReadSound(*s, p.sound, false);
            }
        }
    }

private:
    // A view, so the caller's text has to outlive the Reader. Both fields serve only the
    // unknown-field warnings.
    std::string_view _origin;
    std::string _recipe;
};

// Finds a label for messages without throwing, whatever the element is, since it is needed before
// the recipe is read and again after reading has failed.
std::string NameIn(const json& j) {
    if (j.is_object())
        if (auto it = j.find("name"); it != j.end() && it->is_string()) return it->get<std::string>();
    return "(no name)";
}

// Writes each field even when it holds its default, so a dumped file shows all that can be tuned.
// The keys must match those in ReadLayer and ReadFilter. A brace list made up of pairs that start
// with a string becomes a JSON object.
json LayerJson(const ToneLayer& L) {
    return {{"wave", NameOf(kWaves, L.wave)},
            {"frequency", L.frequency},
            {"frequencyEnd", L.frequencyEnd},
            {"sweep", NameOf(kSweeps, L.sweep)},
            {"sweepTime", L.sweepTime},
            {"start", L.start},
            {"length", L.length},
            {"gain", L.gain},
            {"duty", L.duty},
            {"vibratoRate", L.vibratoRate},
            {"vibratoDepth", L.vibratoDepth},
            {"envelope",
             {{"attack", L.envelope.attack}, {"decay", L.envelope.decay}, {"sustain", L.envelope.sustain},
              {"release", L.envelope.release}}},
            {"filter",
             {{"type", NameOf(kFilters, L.filter.type)}, {"cutoff", L.filter.cutoff},
              {"cutoffEnd", L.filter.cutoffEnd}, {"resonance", L.filter.resonance}}}};
}

json SoundJson(const SoundRecipe& r) {
    // Made an array explicitly so that a sound without layers is written as []. A default json
    // value would be written as null, which ReadSound refuses as not a list.
    json layers = json::array();
    for (const auto& L : r.layers) layers.push_back(LayerJson(L));
    return {{"name", r.name}, {"gain", r.gain}, {"drive", r.drive}, {"peak", r.peak}, {"seed", r.seed},
            {"layers", layers}};
}

}  // namespace

bool ParseRecipes(std::string_view text, std::string_view origin, RecipeSet& out) {
    std::string error;
    std::optional<json> parsed = JsonReader::Parse(text, origin, error);
    if (!parsed || !parsed->is_object()) {
        Log::Error("[audio] {}; nothing read", parsed ? fmt::format("{}: not a JSON object of recipes", origin) : error);
        return false;
    }
    const json& doc = *parsed;
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "sounds" && it.key() != "music") Log::Warning("[audio] {}: unknown field '{}'", origin, it.key());
    // Returns null both for an absent list, which is silent, and for a value that is not a list,
    // which is logged. Neither makes ParseRecipes return false, so the other list is still read.
    auto list = [&](const char* key) -> const json* {
        auto it = doc.find(key);
        if (it == doc.end()) return nullptr;
        if (!it->is_array()) {
            Log::Error("[audio] {}: '{}' is not a list; none of it read", origin, key);
            return nullptr;
        }
        return &*it;
    };
    if (const json* sounds = list("sounds"))
        for (const auto& j : *sounds) {
            Reader reader(origin, NameIn(j));
            try {
                SoundRecipe r;
                reader.ReadSound(j, r, true);
                // Reached only when the whole recipe was read, so a half-filled one never gets
                // into the output. Recipes are appended; what the caller already had in the set
                // stays.
                out.sounds.push_back(std::move(r));
            } catch (const std::exception& e) {
                Log::Error("[audio] {}: sound '{}' left out: {}", origin, NameIn(j), e.what());
            }
        }
    if (const json* music = list("music"))
        for (const auto& j : *music) {
            Reader reader(origin, NameIn(j));
            try {
                MusicRecipe r;
                reader.ReadMusic(j, r);
                out.music.push_back(std::move(r));
            } catch (const std::exception& e) {
                Log::Error("[audio] {}: music '{}' left out: {}", origin, NameIn(j), e.what());
            }
        }
    return true;
}

// Inverse of ParseRecipes. Floats are widened to double, so 0.7 may appear as 0.699999988079071,
// but it reads back as the same float. A NaN or infinity is written as null, which Num then
// refuses.
std::string RecipesToJson(const RecipeSet& recipes) {
    json sounds = json::array();
    for (const auto& r : recipes.sounds) sounds.push_back(SoundJson(r));
    json music = json::array();
    for (const auto& m : recipes.music) {
        json parts = json::array();
        for (const auto& p : m.parts)
            parts.push_back({{"name", p.name},
                             {"pitched", p.pitched},
                             {"pattern", p.pattern},
                             {"transpose", p.transpose},
                             {"gain", p.gain},
                             {"filter",
                              {{"type", NameOf(kFilters, p.filter.type)}, {"cutoff", p.filter.cutoff},
                               {"cutoffEnd", p.filter.cutoffEnd}, {"resonance", p.filter.resonance}}},
                             {"sound", SoundJson(p.sound)}});
        music.push_back({{"name", m.name},
                         {"bpm", m.bpm},
                         {"beatsPerBar", m.beatsPerBar},
                         {"stepsPerBeat", m.stepsPerBeat},
                         {"progression", m.progression},
                         {"parts", parts},
                         {"gain", m.gain},
                         {"peak", m.peak},
                         {"seed", m.seed}});
    }
    // Indents by two spaces. Object keys come out in alphabetical order, not in the order listed
    // above, and dump throws if a string is not valid UTF-8.
    return json{{"sounds", sounds}, {"music", music}}.dump(2);
}

}  // namespace engine
