#pragma once
// Plays a sound through the game's audio player when its object starts, at once or after a delay.
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace gameplay::utils {

class AddSFX : public engine::Component {
public:
    engine::AudioClipPtr audioClip;
    float volume = 1;
    float minPitch = 1;
    float maxPitch = 1;
    float delay = 0;

    // The pitch of the next play: exactly minPitch when the two are equal.
    float DrawPitch() const;

protected:
    void Start() override;

private:
    void Play();
    engine::Routine PlayLater();
};

}  // namespace gameplay::utils
