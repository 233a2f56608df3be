#pragma once
// Pops its object (or another target) from one scale to another once switched on, optionally
// back and forth a number of times or for ever.
#include "engine/anim/ease.hpp"
#include "engine/anim/tween.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace gameplay::utils {

class AddScaleTo : public engine::Component {
public:
    engine::Ease easeing = engine::Ease::InOutSine;
    engine::Vector3 from{0.8f, 0.8f, 0.8f};
    engine::Vector3 to{1, 1, 1};
    float time = 0.1f;
    bool unscaledTime = true;
    float delay = 0;
    bool loop = false;
    int loopCount = 1;
    bool visibleOnStart = true;
    engine::Ref<engine::Transform> target;  // itself when empty
    engine::Tween _tween;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Pop();
    engine::RoutineHandle _wait;
};

}  // namespace gameplay::utils
