/*
 * Looks up the sound port afresh on each call, so a port installed later takes effect at once.
 */
#include "game/motion/sfx_output.hpp"

#include "game/ports/sound_port.hpp"

namespace gameplay::utils {

bool SfxOutput::Exists() {
    const SoundPort& port = SoundPort::Current();
    // Without playOneShot the answer is no, whatever sfxAvailable would say.
    if (!port.playOneShot) return false;
    return port.sfxAvailable ? port.sfxAvailable() : true;
}

void SfxOutput::PlayOneShot(const engine::AudioClipPtr& clip, float volumeScale, float pitch) {
    if (const auto& play = SoundPort::Current().playOneShot) play(clip, volumeScale, pitch);
}

}  // namespace gameplay::utils
