#pragma once
// A platform that glides 2 units back and forth, sideways or up and down, once the battle runs.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/routine.hpp"

namespace gameplay {

class Stage_PlatformMoving : public engine::Component {
public:
    float _t = 0;     // elapsed moving time
    float _time = 0;  // half period, seconds
    engine::Vector3 _stPos{0};
    engine::Vector3 _enPos{0};
    bool _moving = false;

    // Where the platform is after `t` seconds of moving; computed from the elapsed time alone, so
    // the platform never drifts.
    engine::Vector3 LocalPositionAt(float t) const;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Routine WaitThenMove();
};

}  // namespace gameplay
