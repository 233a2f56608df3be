#pragma once
// The fighters' name bars, kept apart: when fighters stand close their bars (and names) would
// pile onto each other, so after the bars have followed their fighters each frame, any bar that
// overlaps one below it is lifted just above it. Bars only ever move up, and only while they
// overlap, so a lone bar sits exactly over its fighter.
#include "engine/core/component.hpp"

namespace gameplay {

class UIBarStack : public engine::Component {
public:
    float gap = 6;         // reference units between stacked bars
    float nameHeight = 64;  // a shown name sits on top of its bar

protected:
    void LateUpdate() override;
};

}  // namespace gameplay
