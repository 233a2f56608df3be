#pragma once
// FacingMemo: the rotation that looks along a direction, kept for the direction last asked. A
// fighter aiming at a still target asks for the same one frame after frame. The direction is
// compared bit for bit, so the answer is always exactly what LookRotation gives for it.
#include <cstring>

#include "engine/core/math.hpp"

namespace gameplay {

class FacingMemo {
public:
    const engine::Quaternion& LookRotation(const engine::Vector3& forward) {
        if (!_known || std::memcmp(&forward, &_forward, sizeof forward) != 0) {
            _forward = forward;
            _rotation = engine::LookRotation(forward);
            _known = true;
        }
        return _rotation;
    }

private:
    engine::Vector3 _forward{0};
    engine::Quaternion _rotation{1, 0, 0, 0};
    bool _known = false;
};

}  // namespace gameplay
