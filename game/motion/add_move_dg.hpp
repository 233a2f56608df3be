#pragma once
// Tweens its object's local position from one point to another once switched on.
#include "engine/anim/ease.hpp"
#include "engine/anim/tween.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

class AddMoveDG : public engine::Component {
public:
    engine::Vector3 from{0};
    engine::Vector3 to{0};
    float duration = 0;
    engine::Ease ease = engine::Ease::Linear;
    bool unscaledTime = true;
    engine::Tween _tween;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
