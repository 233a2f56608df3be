#include "engine/camera/camera_noise.hpp"

#include <cmath>

namespace engine {

Vector3 NoiseSignal(float t, int channel) {
    // Frequencies that never line up, and a phase per axis and channel, so the axes move apart.
    static constexpr float kF[3] = {1.0f, 2.31f, 5.17f};
    static constexpr float kW[3] = {0.6f, 0.3f, 0.1f};
    Vector3 out(0);
    for (int axis = 0; axis < 3; ++axis) {
        float v = 0;
        for (int k = 0; k < 3; ++k) {
            float phase = 1.7f * static_cast<float>(axis + 1) + 0.9f * static_cast<float>(k) + 2.3f * static_cast<float>(channel);
            v += kW[k] * std::sin(2 * kPi * kF[k] * t * (1.0f + 0.13f * static_cast<float>(axis)) + phase);
        }
        out[axis] = v;
    }
    return out;
}

}  // namespace engine
