#pragma once
// Haptic pulses. The device service and the player's vibration setting live elsewhere (platform
// haptics, the settings store); they plug in through the two hooks, so the fighter never needs them.
#include <functional>

namespace gameplay::utils {

class Vibration {
public:
    enum class Impact { Light, Medium, Heavy };

    static void LightImpact() { Play(Impact::Light); }
    static void MediumImpact() { Play(Impact::Medium); }
    static void HeavyImpact() { Play(Impact::Heavy); }

    // The vibration setting; unset reads as on (a fresh install vibrates).
    static inline std::function<bool()> isEnabled;
    // The device's impact preset; unset means there is nothing to vibrate.
    static inline std::function<void(Impact)> device;

    static void Reset() {
        isEnabled = nullptr;
        device = nullptr;
    }

private:
    static void Play(Impact impact);
};

}  // namespace gameplay::utils
