#pragma once
// Haptic pulses. The device service and the player's vibration setting live elsewhere (platform
// haptics, the settings store); the game's start-up connects them through the sound port, so the
// fighter never needs them.
#include "game/ports/sound_port.hpp"

namespace gameplay::utils {

class Vibration {
public:
    using Impact = SoundPort::Impact;

    static void LightImpact() { Play(Impact::Light); }
    static void MediumImpact() { Play(Impact::Medium); }
    static void HeavyImpact() { Play(Impact::Heavy); }

private:
    static void Play(Impact impact);
};

}  // namespace gameplay::utils
