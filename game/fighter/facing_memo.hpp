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

    // What a SetRotation was given and found, so that asking for the same again can be told apart
    // (all compared bit for bit: then the call would compute exactly what it did last time).
    class LastSet {
    public:
        bool Same(const engine::Quaternion& q, const void* parent, const engine::Quaternion& parentRotation,
                  const engine::Quaternion& local) const {
            return _known && parent == _parent && Bits(q, _q) && Bits(parentRotation, _parentRotation) && Bits(local, _local);
        }
        void Remember(const engine::Quaternion& q, const void* parent, const engine::Quaternion& parentRotation,
                      const engine::Quaternion& local) {
            _q = q;
            _parent = parent;
            _parentRotation = parentRotation;
            _local = local;
            _known = true;
        }

    private:
        static bool Bits(const engine::Quaternion& a, const engine::Quaternion& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
        engine::Quaternion _q{1, 0, 0, 0}, _parentRotation{1, 0, 0, 0}, _local{1, 0, 0, 0};
        const void* _parent = nullptr;
        bool _known = false;
    };

private:
    engine::Vector3 _forward{0};
    engine::Quaternion _rotation{1, 0, 0, 0};
    bool _known = false;
};

}  // namespace gameplay
