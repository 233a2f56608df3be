/*
 * Renders a music recipe into one looping clip. A clamped copy of the recipe fixes the chords and
 * the loop's length in frames. Each part is then stepped through its pattern, its notes are mixed
 * into a part buffer that wraps at the end, and the part is filtered and added to the mix. The
 * finished mix is scaled towards the recipe's peak. The part buffer is shared by the parts, so it
 * is cleared before each one.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/audio/synth/chord.hpp"
#include "engine/audio/synth/synth_dsp.hpp"
#include "engine/audio/synth/synthesize.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace {

constexpr float kMaxLoopSeconds = 120;

struct Step {
    char symbol;   // tone digit, 'c', 'x', 'X'
    int holdSteps; // 1 + the '-' that follow
};

std::string CleanPattern(const std::string& pattern) {
    std::string p;
    for (char c : pattern)
        if (c != ' ' && c != '|') p.push_back(c);
    return p;
}

// Mixes `src` into the loop at `offset`; what runs past the end comes in again at the start, so
// the loop has no seam.
void AddWrapped(std::vector<float>& loop, const std::vector<float>& src, std::size_t offset, float gain) {
    const std::size_t n = loop.size();
    if (n == 0) return;
    std::size_t j = offset % n;
    for (float s : src) {
        loop[j] += s * gain;
        if (++j == n) j = 0;
    }
}

// Filters a whole part. The filter is first run over the loop's last stretch, so at the start it
// is in the state the end leaves it in, and the loop point does not click.
template <FilterType T>
void FilterLoopAs(std::vector<float>& buf, const Filter& f, int rate) {
    synth::Svf svf;
    svf.Set(f.cutoff, f.resonance, static_cast<float>(rate));
    // The output of this first pass is thrown away and only the filter's state is kept. A loop
    // shorter than 8192 frames is run through whole.
    const std::size_t warm = std::min<std::size_t>(buf.size(), 8192);
    for (std::size_t i = buf.size() - warm; i < buf.size(); ++i) svf.Process<T>(buf[i]);
    for (float& s : buf) s = svf.Process<T>(s);
}
// Picks the filter type once per part, so the per-sample loop is compiled for a fixed type.
void FilterLoop(std::vector<float>& buf, const Filter& f, int rate) {
    switch (f.type) {
        case FilterType::LowPass: return FilterLoopAs<FilterType::LowPass>(buf, f, rate);
        case FilterType::HighPass: return FilterLoopAs<FilterType::HighPass>(buf, f, rate);
        case FilterType::BandPass: return FilterLoopAs<FilterType::BandPass>(buf, f, rate);
        case FilterType::None: return;
    }
}

// Returns whether the value had to change. NaN and infinities take the fallback, not the nearest
// limit; a NaN would otherwise come out of clamp still a NaN.
bool FixF(float& v, float lo, float hi, float fallback) {
    if (!std::isfinite(v)) {
        v = fallback;
        return true;
    }
    const float c = std::clamp(v, lo, hi);
    if (c == v) return false;
    v = c;
    return true;
}
bool FixI(int& v, int lo, int hi) {
    const int c = std::clamp(v, lo, hi);
    if (c == v) return false;
    v = c;
    return true;
}

}  // namespace

bool Sanitize(MusicRecipe& r) {
    bool changed = false;
    changed |= FixF(r.bpm, 30, 300, 110);
    changed |= FixI(r.beatsPerBar, 1, 16);
    changed |= FixI(r.stepsPerBeat, 1, 8);
    changed |= FixF(r.gain, 0, 16, 1);
    changed |= FixF(r.peak, 0, 1, 0.7f);
    // Relies on the tempo and beats fixed above, or this could divide by zero. Four beats at 120
    // bpm last 2 s, which allows 60 bars.
    const float barSeconds = static_cast<float>(r.beatsPerBar) * 60.0f / r.bpm;
    const auto maxBars = static_cast<std::size_t>(std::max(1.0f, std::floor(kMaxLoopSeconds / barSeconds)));
    if (r.progression.size() > maxBars) {
        r.progression.resize(maxBars);
        changed = true;
    }
    if (r.parts.size() > 32) {
        r.parts.resize(32);
        changed = true;
    }
    for (auto& p : r.parts) {
        changed |= Sanitize(p.sound);
        changed |= FixI(p.transpose, -48, 48);
        changed |= FixF(p.gain, 0, 16, 1);
        changed |= FixF(p.filter.cutoff, 10, 22000, 2000);
        changed |= FixF(p.filter.resonance, 0.1f, 20, 0.7f);
        if (p.pattern.size() > 1024) {
            p.pattern.resize(1024);
            changed = true;
        }
    }
    return changed;
}

AudioClipPtr Synthesize(const MusicRecipe& recipe, int rate, std::vector<std::string>* problems) {
    // Sanitize edits in place, so it gets a copy and the caller's recipe keeps its values as
    // written.
    MusicRecipe r = recipe;
    if (Sanitize(r)) ReportProblem(problems, fmt::format("[audio] music '{}' had values out of range; they were clamped", r.name));

    // Chords, one per bar; a name we cannot read keeps the chord before it (C major at the start).
    std::vector<Chord> chords;
    for (const auto& name : r.progression) {
        if (auto c = ParseChord(name)) {
            chords.push_back(*c);
        } else {
            ReportProblem(problems, fmt::format("[audio] music '{}': unknown chord '{}'", r.name, name));
            chords.push_back(chords.empty() ? *ParseChord("C") : chords.back());
        }
    }
    if (chords.empty()) chords.push_back(*ParseChord("C"));

    const int stepsPerBar = r.beatsPerBar * r.stepsPerBeat;
    const int totalSteps = stepsPerBar * static_cast<int>(chords.size());
    const double stepSeconds = 60.0 / r.bpm / r.stepsPerBeat;
    // At 120 bpm with 4 steps per beat a step is 0.125 s, so a 16-step loop at 44100 Hz is 88200
    // frames.
    const auto frames = static_cast<std::size_t>(std::llround(totalSteps * stepSeconds * rate));
    std::vector<float> mix(frames, 0.0f);
    std::vector<float> part(frames);

    for (const auto& p : r.parts) {
        const std::string pattern = CleanPattern(p.pattern);
        // An empty pattern has to be skipped here, as its length is a divisor below.
        if (pattern.empty() || p.sound.layers.empty()) continue;
        std::fill(part.begin(), part.end(), 0.0f);
        const int len = static_cast<int>(pattern.size());
        // Notes repeat all through a loop; each distinct (note, length) is rendered once.
        std::map<std::pair<int, int>, std::vector<float>> notes;
        std::vector<float> hit;
        for (int s = 0; s < totalSteps; ++s) {
            const char c = pattern[static_cast<std::size_t>(s % len)];
            const bool tone = c >= '0' && c <= '9';
            if (!tone && c != 'c' && c != 'x' && c != 'X') continue;
            // Counts the holds that follow, wrapping round the pattern but never exceeding its
            // length: in "--0-" the 0 lasts 4 steps. A hold may run past the bar, and the note
            // keeps the chord it started on.
            int hold = 1;
            while (hold < len && pattern[static_cast<std::size_t>((s + hold) % len)] == '-') ++hold;
            const float velocity = c == 'x' ? 0.6f : 1.0f;
            // Computed from the step number each time, so rounding errors do not add up along the
            // loop.
            const auto offset = static_cast<std::size_t>(std::llround(s * stepSeconds * rate));
            if (!p.pitched) {
                if (hit.empty()) hit = RenderSound(p.sound, rate, 1, -1, false);
                AddWrapped(part, hit, offset, velocity);
                continue;
            }
            const Chord& chord = chords[static_cast<std::size_t>(s / stepsPerBar)];
            int tones[8];
            int count = 0;
            if (c == 'c') {
                for (std::size_t i = 0; i < chord.intervals.size() && count < 8; ++i)
                    tones[count++] = chord.Tone(static_cast<int>(i));
            } else {
                tones[count++] = chord.Tone(tone ? c - '0' : 0);
            }
            for (int i = 0; i < count; ++i) {
                const int midi = tones[i] + p.transpose;
                // A missing key yields an empty buffer, which marks a note not rendered yet.
                // Velocity is left out of the key because it is applied while mixing.
                auto& buf = notes[{midi, hold}];
                if (buf.empty())
                    buf = RenderSound(p.sound, rate, MidiToHz(static_cast<float>(midi)),
                                      static_cast<float>(hold * stepSeconds), false);
                AddWrapped(part, buf, offset, velocity);
            }
        }
        // Runs after the part's notes are all mixed in, so tails that wrapped to the start are
        // filtered too.
        FilterLoop(part, p.filter, rate);
        for (std::size_t i = 0; i < frames; ++i) mix[i] += part[i] * p.gain;
    }

    float peak = 0;
    for (float s : mix) peak = std::max(peak, std::fabs(s));
    // With a target of 0.7 and a loudest sample of 0.35 the scale is 2, times the gain. A silent
    // mix or a target of 0 skips the normalising, which avoids dividing by zero. A gain above 1
    // can push samples into the clamp below.
    const float scale = (r.peak > 0 && peak > 0 ? r.peak / peak : 1.0f) * r.gain;
    for (float& s : mix) s = std::clamp(s * scale, -1.0f, 1.0f);
    return std::make_shared<AudioClip>(r.name, rate, std::move(mix));
}

}  // namespace engine
