#pragma once
// Fades its object's image (any UI graphic) from one opacity to another once switched on.
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace gameplay::utils {

class AddImageFadeTo : public engine::Component {
public:
    float from = 1;
    float to = 0;
    float time = 0.1f;
    bool unscaledTime = true;
    float delay = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Fade();
    engine::RoutineHandle _fade;
};

}  // namespace gameplay::utils
