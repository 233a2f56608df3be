#pragma once
// A half-line: where it starts and the (unit) way it goes.
#include "engine/core/math.hpp"

namespace engine {

struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
