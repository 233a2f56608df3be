#pragma once
// How the effect helpers reach the game's audio player. The audio player lives in the game's
// spine, which builds scenes out of these helpers, so it cannot be linked from here: the game's
// start-up points these two functions at it. Left empty, there is no audio player.
#include <functional>

#include "engine/audio/audio_clip.hpp"

namespace gameplay::utils {

struct SfxOutput {
    // Whether an audio player exists right now.
    static inline std::function<bool()> available;
    // One-shot through the audio player, which stays silent while the effects are switched off.
    static inline std::function<void(const engine::AudioClipPtr&, float volumeScale, float pitch)> playOneShot;

    static bool Exists() { return available ? available() : static_cast<bool>(playOneShot); }
};

}  // namespace gameplay::utils
