/*
 * Produces sound at any pitch or output rate by stepping a fractional position through a clip's
 * samples and interpolating between neighbours. The position and the finished flag live in the
 * cursor, so consecutive Render calls continue where the last one stopped. Resample runs a fresh
 * cursor over the whole clip in one call.
 */
#include "engine/audio/detail/playback_cursor.hpp"

#include <cmath>

namespace engine {
namespace {

// Four-point Hermite: smoother than linear for the bright clips when they are pitched up, and
// exact on whole frames, so pitch 1 at the clip's own rate gives the samples back unchanged.
inline float Hermite(float xm1, float x0, float x1, float x2, float t) {
    const float c1 = 0.5f * (x1 - xm1);
    const float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
    const float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
    return ((c3 * t + c2) * t + c1) * t + x0;
}

// Neighbours beyond either end wrap when looping, so the seam is interpolated like the rest: with
// 100 samples, -1 reads 99 and 101 reads 1. Otherwise they read as silence.
inline float At(const std::vector<float>& s, long i, bool loop) {
    const long n = static_cast<long>(s.size());
    if (i >= 0 && i < n) return s[static_cast<std::size_t>(i)];
    if (!loop || n == 0) return 0.0f;
    i %= n;
    if (i < 0) i += n;
    return s[static_cast<std::size_t>(i)];
}

}  // namespace

std::size_t PlaybackCursor::Render(const AudioClip& clip, double step, float* out, std::size_t count) {
    const auto& s = clip.samples();
    const double n = static_cast<double>(s.size());
    std::size_t sounded = 0;
    for (std::size_t k = 0; k < count; ++k) {
        if (finished || n == 0) {
            finished = true;
            out[k] = 0.0f;
            continue;
        }
        const double base = std::floor(position);
        const long i = static_cast<long>(base);
        const float t = static_cast<float>(position - base);
        out[k] = t == 0.0f ? s[static_cast<std::size_t>(i)]
                           : Hermite(At(s, i - 1, loop), s[static_cast<std::size_t>(i)], At(s, i + 1, loop),
                                     At(s, i + 2, loop), t);
        ++sounded;
        position += step;
        // fmod keeps the overshoot, so a loop does not drift: with 100 samples, 100.5 continues at
        // 0.5.
        if (position >= n) {
            if (loop)
                position = std::fmod(position, n);
            else
                finished = true;
        }
    }
    return sounded;
}

std::vector<float> Resample(const AudioClip& clip, float pitch, int outputRate) {
    if (outputRate <= 0) outputRate = clip.sampleRate();
    if (!(pitch > 0)) return {};
    const double step = PlaybackCursor::Step(clip, pitch, outputRate);
    // Three frames at step 2 give ceil(1.5) = 2, read at positions 0 and 2. The small subtraction
    // stops rounding error from adding a silent frame.
    const auto frames = static_cast<std::size_t>(std::ceil(static_cast<double>(clip.frames()) / step - 1e-9));
    std::vector<float> out(frames);
    PlaybackCursor cursor;
    cursor.Render(clip, step, out.data(), frames);
    return out;
}

}  // namespace engine
