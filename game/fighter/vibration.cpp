#include "game/fighter/vibration.hpp"

namespace gameplay::utils {

void Vibration::Play(Impact impact) {
    const SoundPort& port = SoundPort::Current();
    // An unconnected setting reads as on: a fresh install vibrates.
    if (port.vibrationEnabled && !port.vibrationEnabled()) return;
    if (port.vibrate) port.vibrate(impact);
}

}  // namespace gameplay::utils
