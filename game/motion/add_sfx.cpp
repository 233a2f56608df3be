/*
 * Plays one sound on start, directly or from a routine after the delay, and draws the pitch only
 * at the moment of playing.
 */
#include "game/motion/add_sfx.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "game/motion/sfx_output.hpp"

namespace gameplay::utils {

float AddSFX::DrawPitch() const {
    return minPitch == maxPitch ? minPitch : engine::Random::Range(minPitch, maxPitch);
}

void AddSFX::Start() {
    if (!SfxOutput::Exists()) {
        engine::Log::Warning("not found AudioManager");
        return;
    }
    if (delay > 0)
        StartRoutine(PlayLater());
    else
        Play();
}

engine::Routine AddSFX::PlayLater() {
    co_await engine::Wait(delay);
    Play();
}

void AddSFX::Play() {
    // Asked again because the audio player may have gone since Start looked, during the delay.
    if (!SfxOutput::Exists()) return;
    SfxOutput::PlayOneShot(audioClip, volume, DrawPitch());
}

}  // namespace gameplay::utils
