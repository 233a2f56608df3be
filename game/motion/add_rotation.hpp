#pragma once
// Spins its object about its own axes, degrees per second.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace gameplay::utils {

class AddRotation : public engine::Component {
public:
    engine::Vector3 rotation{0};
    bool unscaledTime = false;

protected:
    void Update() override;
};

}  // namespace gameplay::utils
