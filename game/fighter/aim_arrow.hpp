#pragma once
// The aim as a player reads it at a glance: a dark track of the full reach, a bold shaft filling
// it as far as the drag charges it (pale at a tap, hot at full strength), and a head in the dash
// direction. A dark rim keeps it readable on light stone and on dark rock alike. The track turns
// red when this dash would spend the fighter's last stamina.
#include <array>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {
class LineRenderer;
}

namespace gameplay {

class AimArrow : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> track, rim, shaft, headRim, head;
    float headLength = 1.1f;
    float headWidth = 1.2f;
    float shaftWidth = 0.34f;
    float rimWidth = 0.14f;  // added around the shaft and head

    // `center` is where the arrow crosses the fighter, `aim` the aim vector (length 0 to 1),
    // `scale` the arrow's half-length at full strength.
    void Show(const engine::Vector3& center, const engine::Vector3& aim, float scale, bool lastStamina);
    void Hide();

    // The shaft's colour for a charge from 0 to 1.
    static engine::Vector4 ChargeColor(float charge);

    // Builds the arrow's lines under `parent`; `shaft` is the line the control moves.
    static AimArrow& Build(engine::GameObject& parent);

private:
    std::array<engine::LineRenderer*, 5> Lines() const;
};

}  // namespace gameplay
