#pragma once
// Camera noise: a smooth, endless wobble made of a few sines per axis at unrelated frequencies,
// scaled by an amplitude gain (0 = perfectly still) and sped up by a frequency gain.
#include "engine/core/math.hpp"

namespace engine {

struct NoiseProfile {
    Vector3 positionAmplitude{0.1f, 0.1f, 0.0f};  // metres at gain 1
    Vector3 rotationAmplitude{0.3f, 0.3f, 0.2f};  // degrees at gain 1 (pitch, yaw, roll)
    float frequency = 3;                          // base cycles per second at gain 1
};

// The wobble at noise time `t` (seconds scaled by the frequency gain), each axis in -1..1.
Vector3 NoiseSignal(float t, int channel);

}  // namespace engine
