#pragma once
// The throb of a hazard's warning look: while its object is shown, the renderer's opacity swings
// between two values, and with a growTime the object swells from a small start to full size over
// that time (a laser gun's charge that fills up before the shot).
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace gameplay {

class HazardPulse : public engine::Component {
public:
    float speed = 10;  // radians per second of the swing
    float minAlpha = 0.35f;
    float maxAlpha = 0.95f;
    float growTime = 0;  // 0: no swelling
    float growFrom = 0.2f;

    // Gives the renderer its own material now (the one the throb changes), so the first time the
    // hazard shows its look in the middle of a fight copies nothing. The stage calls it when it
    // builds the hazard; without the call the copy is made on the first throb.
    void MakeOwnMaterial();

protected:
    void OnEnable() override;
    void Update() override;

private:
    float _t = 0;
    engine::Vector3 _fullScale{1};
    bool _scaleKnown = false;
};

}  // namespace gameplay
