#pragma once
// Easing curves: t in 0..1 to progress (0 at the start, 1 at the end). Back and Elastic go past
// the ends on purpose (the overshoot is the effect).
#include <functional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

float Evaluate(Ease ease, float t);
// "OutBack", "InOutSine", ... as designers write them in data; none for an unknown name.
bool ParseEase(std::string_view name, Ease& out);

using EaseFunction = std::function<float(float)>;

}  // namespace engine
