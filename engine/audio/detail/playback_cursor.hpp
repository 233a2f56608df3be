#pragma once
// PlaybackCursor: reads a clip at a playback rate. Pitch is the rate: pitch 2 plays the clip an
// octave up in half the time, 0.5 an octave down in twice the time. Both the device backend (on
// the audio thread) and offline resampling use this one reader, so what tests measure here is
// what the speaker gets.
#include <cstddef>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace engine {

struct PlaybackCursor {
    double position = 0;  // in clip frames
    bool loop = false;
    bool finished = false;

    // Source frames advanced per output frame.
    static double Step(const AudioClip& clip, float pitch, int outputRate) {
        return static_cast<double>(pitch) * clip.sampleRate() / outputRate;
    }

    // Writes `count` mono output frames. A cursor that is not looping writes silence after the
    // clip's end and sets `finished`. Returns the frames that carried sound.
    std::size_t Render(const AudioClip& clip, double step, float* out, std::size_t count);
};

// The whole clip played once at `pitch`, at `outputRate` (the clip's own rate when 0).
std::vector<float> Resample(const AudioClip& clip, float pitch, int outputRate = 0);

}  // namespace engine
