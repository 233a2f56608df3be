/*
 * Renders sound and music recipes to samples and checks them by measurement: zero crossings for
 * pitch, peaks for loudness and silence, and sample steps for clicks. Recipes come from three
 * places: the small Tone helper, the builtin set, and JSON passed to a SoundBank. A bank holds
 * recipes by name and returns rendered clips from Get. Rendering has to be repeatable, since
 * several tests compare whole sample vectors for equality.
 */
#include <set>

#include "audio_test_support.hpp"
#include "engine/audio/builtin_sounds.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/audio/synth/chord.hpp"
#include "engine/audio/synth/recipe_json.hpp"
#include "engine/audio/synth/synthesize.hpp"
#include "engine/core/log.hpp"

using namespace engine;

namespace {
// One layer with a short attack, full sustain and the given release. The release comes after the
// length, so the clip lasts length + release.
SoundRecipe Tone(Waveform wave, float hz, float length, float release = 0.05f) {
    SoundRecipe r;
    r.name = "tone";
    ToneLayer L;
    L.wave = wave;
    L.frequency = hz;
    L.length = length;
    L.envelope = {0.01f, 0.0f, 1.0f, release};
    r.layers.push_back(L);
    return r;
}

// Built on the first call and shared by the tests that follow, so they should read from it and not
// add to it.
SoundBank& Builtins() {
    static SoundBank bank = [] {
        SoundBank b;
        AddBuiltinSounds(b);
        b.Build();
        return b;
    }();
    return bank;
}
}  // namespace

TEST(Synth, TonesHaveTheirPitchLengthAndEnvelope) {
    for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
        auto clip = Synthesize(Tone(w, 441, 0.5f, 0.1f));
        const auto& s = clip->samples();
        // 0.6 s x 44100 = 26460 samples.
        EXPECT_EQ(s.size(), 26460u) << static_cast<int>(w);  // (0.5 + 0.1) s
        // Measures from 0.1 s to 0.5 s, clear of the attack and the release. One crossing more or
        // less in 0.4 s shifts the estimate by 2.5 Hz, so the tolerance allows two.
        EXPECT_NEAR(EstimateHz(s, 44100, 4410, 22050), 441, 5) << static_cast<int>(w);
        EXPECT_NEAR(Peak(s), 0.8f, 1e-4f);  // normalised to the recipe's peak
        EXPECT_LT(Peak(s, 0, 44), 0.1f);    // the attack starts from silence
        EXPECT_LT(Peak(s, s.size() - 44), 0.01f);  // and the release ends in it
    }
}

TEST(Synth, SweepsAndFiltersChangeTheSoundOverTime) {
    SoundRecipe r = Tone(Waveform::Sine, 200, 1.0f);
    r.layers[0].frequencyEnd = 800;
    r.layers[0].sweep = SweepCurve::Linear;
    r.layers[0].sweepTime = 1.0f;
    auto s = Synthesize(r)->samples();
    // The sweep climbs 60 Hz in each tenth of a second, so the first window averages 230 Hz. A
    // window this short counts in steps of 10 Hz, hence the wide tolerance.
    EXPECT_NEAR(EstimateHz(s, 44100, 0, 4410), 230, 25);       // around 200..260 in the first 0.1 s
    EXPECT_NEAR(EstimateHz(s, 44100, 39690, 44100), 770, 25);  // around 740..800 in the last

    // A low-pass takes the top off noise: far fewer zero crossings.
    SoundRecipe noise = Tone(Waveform::Noise, 440, 0.5f);
    // Noise has no pitch, so the crossing rate serves here as a measure of brightness.
    const float bright = EstimateHz(Synthesize(noise)->samples(), 44100);
    noise.layers[0].filter = {FilterType::LowPass, 500, 0, 0.7f};
    const float dull = EstimateHz(Synthesize(noise)->samples(), 44100);
    EXPECT_GT(bright, 5000);
    EXPECT_LT(dull, 1000);
}

TEST(Synth, SameRecipeSameSamplesAndTheSeedDecidesTheNoise) {
    for (const auto& name : {"sfx_hit", "sfx_dash", "bgm_battle_1"}) {
        auto a = Builtins().Get(name);
        SoundBank fresh;
        AddBuiltinSounds(fresh);
        // This bank never had Build called, so Get has to deliver the clip by itself, with the
        // same samples as the built bank.
        auto b = fresh.Get(name);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->samples(), b->samples()) << name;
    }
    SoundRecipe r = Tone(Waveform::PinkNoise, 440, 0.2f);
    auto first = Synthesize(r)->samples();
    r.seed = 2;
    EXPECT_NE(Synthesize(r)->samples(), first);
}

// Roots stay within one octave, from C at 48 to B at 59. Cb would be 47 and wraps up to 59.
TEST(Synth, ChordNames) {
    struct Case {
        const char* name;
        int root;
        std::vector<int> intervals;
    } cases[] = {{"C", 48, {0, 4, 7}},      {"Am", 57, {0, 3, 7}},          {"F#m7", 54, {0, 3, 7, 10}},
                 {"Bb", 58, {0, 4, 7}},     {"Cmaj7", 48, {0, 4, 7, 11}},   {"Dsus4", 50, {0, 5, 7}},
                 {"Cb", 59, {0, 4, 7}},     {"G7", 55, {0, 4, 7, 10}}};
    for (const auto& c : cases) {
        auto chord = ParseChord(c.name);
        ASSERT_TRUE(chord) << c.name;
        EXPECT_EQ(chord->root, c.root) << c.name;
        EXPECT_EQ(chord->intervals, c.intervals) << c.name;
    }
    // In turn: nothing at all, an unknown letter, a lower-case root, an unsupported quality, and
    // stray text after a valid root.
    for (const char* bad : {"", "H", "c", "Amaj9", "C#x"}) EXPECT_FALSE(ParseChord(bad)) << bad;
    // Past the chord's tones, the pattern climbs by octaves.
    EXPECT_EQ(ParseChord("Am")->Tone(3), 69);
    // Tone 5 of a triad is tone 2 one octave up: 57 + 7 + 12 = 76.
    EXPECT_EQ(ParseChord("Am")->Tone(5), 76);
}

TEST(Synth, MusicLoopsHaveTheirLengthAndNoSeam) {
    struct Case {
        const char* name;
        float seconds;  // bars * beats * 60 / bpm
    } cases[] = {{"bgm_lobby", 4 * 4 * 60 / 92.0f}, {"bgm_battle_1", 4 * 4 * 60 / 128.0f}, {"bgm_battle_2", 4 * 4 * 60 / 140.0f}};
    for (const auto& c : cases) {
        auto clip = Builtins().Get(c.name);
        ASSERT_TRUE(clip) << c.name;
        // All three loops are 16 beats long, so at 128 bpm that is 16 x 60 / 128 = 7.5 s.
        EXPECT_NEAR(clip->length(), c.seconds, 1e-3f) << c.name;
        const auto& s = clip->samples();
        // The step from the last sample back to the first is like the steps on either side of it.
        float nearby = 0;
        // Finds the largest step among the first 64 samples and the last 64, which sets the scale
        // for judging the seam.
        for (std::size_t i = 1; i < 64; ++i) {
            nearby = std::fmax(nearby, std::fabs(s[i] - s[i - 1]));
            nearby = std::fmax(nearby, std::fabs(s[s.size() - i] - s[s.size() - i - 1]));
        }
        EXPECT_LE(std::fabs(s.front() - s.back()), 2 * nearby + 1e-4f) << c.name;
        // Sound all through: no bar of the loop is silent.
        const std::size_t bar = s.size() / 4;
        for (int b = 0; b < 4; ++b) EXPECT_GT(Peak(s, b * bar, (b + 1) * bar), 0.2f) << c.name << " bar " << b;
    }
}

TEST(Synth, EveryBuiltinClipIsSoundAndClean) {
    SoundBank& bank = Builtins();
    std::set<std::string> expected = {"sfx_dash", "sfx_hit", "sfx_clash", "sfx_knocked", "sfx_out", "sfx_blow_out",
                                      "sfx_respawn", "sfx_grunt_1", "ui_click", "sfx_coin_drop", "sfx_coin_get",
                                      "bgm_lobby", "bgm_battle_1", "bgm_battle_2"};
    for (const auto& name : bank.names()) expected.erase(name);
    // The message is evaluated only when the check fails, so begin() is dereferenced only on a set
    // that isn't empty. Extra sounds in the bank are allowed.
    EXPECT_TRUE(expected.empty()) << "missing: " << *expected.begin();
    for (const auto& name : bank.names()) {
        auto clip = bank.Get(name);
        ASSERT_TRUE(clip) << name;
        const auto& s = clip->samples();
        ASSERT_GT(s.size(), 100u) << name;
        // Checked apart from the peak, because fmax skips a NaN and Peak would not notice one. The
        // flag gives one result per clip instead of one per sample.
        bool finite = true;
        for (float x : s) finite &= std::isfinite(x);
        EXPECT_TRUE(finite) << name;
        EXPECT_GT(Peak(s), 0.3f) << name;
        EXPECT_LE(Peak(s), 1.0f) << name;
        // True for names that don't start with "bgm_". Music is left out because a loop runs on
        // into its own start and need not be quiet there.
        if (name.rfind("bgm_", 0) != 0) {
            // One-shots start and end quietly, so they never click.
            EXPECT_LT(std::fabs(s.front()), 0.05f) << name;
            EXPECT_LT(Peak(s, s.size() - 20), 0.05f) << name;
        }
    }
}

// Compares rendered samples, not fields, so a value that is dropped or rounded on the way through
// JSON shows up if it affects the sound.
TEST(RecipeJson, WrittenOutAndReadBackTheRecipesMakeTheSameSamples) {
    const RecipeSet all = Builtins().recipes();
    RecipeSet back;
    ASSERT_TRUE(ParseRecipes(RecipesToJson(all), "round trip", back));
    // Sizes are asserted first, since the loop below indexes both lists together.
    ASSERT_EQ(back.sounds.size(), all.sounds.size());
    ASSERT_EQ(back.music.size(), all.music.size());
    for (std::size_t i = 0; i < all.sounds.size(); ++i)
        EXPECT_EQ(Synthesize(back.sounds[i])->samples(), Synthesize(all.sounds[i])->samples()) << all.sounds[i].name;
    EXPECT_EQ(Synthesize(back.music[0])->samples(), Synthesize(all.music[0])->samples()) << all.music[0].name;
}

TEST(RecipeJson, BadRecipesAreReportedAndTheRestKept) {
    SoundBank bank;
    bank.Add(Tone(Waveform::Sine, 440, 0.1f));  // "tone"
    // Copied before the load, as the JSON tries to replace "tone" with a recipe that has an
    // unknown waveform.
    const auto before = bank.Get("tone")->samples();
    Log::ResetCounts();
    const char* json = R"({
      "sounds": [
        {"name": "tone", "layers": [{"wave": "kazoo"}]},
        {"name": "blip", "layers": [{"wave": "square", "frequency": 880, "lenght": 0.1}]},
        {"layers": []},
        {"name": "huge", "layers": [{"frequency": 1e30, "length": 1e9}]},
        {"name": "typed", "gain": "loud"}
      ],
      "music": [{"name": "odd", "bpm": 100, "progression": ["Am", "Q7"],
                 "parts": [{"name": "bass", "pattern": "0...", "sound": {"layers": [{"frequency": 1}]}}]}]
    })";
    // Counts the recipes taken in, out of six in the text. A misspelt field only warns and leaves
    // the default in place, so blip is kept, while a wrong type or a missing name rejects the
    // whole recipe.
    EXPECT_EQ(bank.AddJson(json, "test.json"), 3);  // blip, huge, odd
    EXPECT_EQ(Log::Count(LogLevel::Error), 3);      // kazoo, no name, "loud"
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1);    // the misspelt field
    EXPECT_EQ(bank.Get("tone")->samples(), before);  // the bad replacement did not land

    Log::ResetCounts();
    bank.Build();
    // Range and chord problems come up only when the sounds are built, not while the JSON is read.
    EXPECT_EQ(Log::Count(LogLevel::Warning), 2);  // "huge" clamped; "odd" has an unknown chord
    EXPECT_LE(bank.Get("huge")->length(), 61.0f);
    // "Am" is still valid, so the track sounds even with one chord it can't read.
    EXPECT_GT(Peak(bank.Get("odd")->samples()), 0.1f);
    EXPECT_FALSE(bank.Get("nothing"));

    Log::ResetCounts();
    EXPECT_EQ(bank.AddJson("{not json", "broken.json"), 0);
    // Valid JSON, but a list where an object is expected, so it is refused as a whole like the
    // broken text.
    EXPECT_EQ(bank.AddJson("[1, 2]", "list.json"), 0);
    EXPECT_EQ(Log::Count(LogLevel::Error), 2);
    // tone, blip, huge and odd: the two failed loads neither added nor removed anything.
    EXPECT_EQ(bank.size(), 4u);
}
