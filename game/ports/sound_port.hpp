#pragma once
// How the small effect components and the fighter reach the game's audio player and the device's
// haptics. The audio player lives in the game's spine and the haptics behind the settings and the
// platform, all above the modules that play sounds and pulses, so the game's start-up connects them.
#include <functional>

#include "engine/audio/audio_clip.hpp"
#include "game/ports/port.hpp"

namespace gameplay {

struct SoundPort : Port<SoundPort> {
    enum class Impact { Light, Medium, Heavy };

    // Whether an audio player exists right now. Unset: whether playOneShot is set.
    std::function<bool()> sfxAvailable;
    // One-shot through the audio player, which stays silent while the effects are switched off.
    std::function<void(const engine::AudioClipPtr&, float volumeScale, float pitch)> playOneShot;

    // The player's vibration setting; unset reads as on (a fresh install vibrates).
    std::function<bool()> vibrationEnabled;
    // The device's impact preset; unset means there is nothing to vibrate.
    std::function<void(Impact)> vibrate;
};

}  // namespace gameplay
