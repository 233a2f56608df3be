#pragma once
// Switches its own object to `setAs` some time after it is shown: with setAs false (its use) the
// object hides itself setTime seconds of game time after it appears.
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

class SetActive : public engine::Component {
public:
    float setTime = 0;
    bool setAs = false;

protected:
    void OnEnable() override;

private:
    engine::Routine Switch();
};
