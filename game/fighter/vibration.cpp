#include "game/fighter/vibration.hpp"

namespace gameplay::utils {

void Vibration::Play(Impact impact) {
    if (isEnabled && !isEnabled()) return;
    if (device) device(impact);
}

}  // namespace gameplay::utils
