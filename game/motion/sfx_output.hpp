#pragma once
// How the effect helpers reach the game's audio player: through the sound port, which the game's
// start-up points at it (the audio player lives in the game's spine, which builds scenes out of
// these helpers, so it cannot be linked from here). Unconnected, there is no audio player.
#include "engine/audio/audio_clip.hpp"

namespace gameplay::utils {

struct SfxOutput {
    // Whether an audio player exists right now.
    static bool Exists();
    // One-shot through the audio player, which stays silent while the effects are switched off;
    // nothing without one.
    static void PlayOneShot(const engine::AudioClipPtr& clip, float volumeScale, float pitch);
};

}  // namespace gameplay::utils
