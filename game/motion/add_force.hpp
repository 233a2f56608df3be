#pragma once
// Throws its object once it is switched on: an instant change of velocity and of spin.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/routine.hpp"

namespace gameplay::utils {

class AddForce : public engine::Component {
public:
    engine::Vector3 moveForce{0};
    bool relative = true;  // along the body's own axes
    engine::Vector3 rotateForce{0};
    bool randomRotateForce = false;  // each object spins between -3 and 3 times rotateForce

    // The spin factor of the last throw.
    float spinFactor() const { return _spinFactor; }

protected:
    void OnEnable() override;

private:
    engine::Routine Throw();
    float _spinFactor = 1;
};

}  // namespace gameplay::utils
