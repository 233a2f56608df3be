/*
 * Picks a random clip and plays it as a one-shot, finding the audio source on first use and
 * keeping it; with no clips or no source it does nothing.
 */
#include "game/battle/audio_random_container.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"

namespace gameplay {

void AudioRandomContainer::Play() {
    if (clips.empty()) return;
    const ClipInfo& info = clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
    float volume = info.volume;
    // The random factor scales the clip's own volume: 0.8 with a factor of 0.5 plays at 0.4.
    if (randomVolume) volume *= engine::Random::Range(volumeMin, volumeMax);
    const float pitch = randomPitch ? engine::Random::Range(pitchMin, pitchMax) : 1.0f;
    if (!_source) _source = GetComponent<engine::AudioSource>();
    if (!_source) return;
    _source->SetPitch(pitch);
    _source->PlayOneShot(info.clip, volume);
}

}  // namespace gameplay
