#pragma once
// Slides its object by a fixed offset once switched on, easing in and out; with `loop` it swings
// between the two ends for ever. Switching it off puts the object back where it was.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/routine.hpp"

namespace gameplay::utils {

class AddMove : public engine::Component {
public:
    enum class MoveType { To = 0, From = 1 };

    MoveType move = MoveType::To;
    bool setStartPosition = false;
    engine::Vector3 startPosition{0};
    engine::Vector3 movePosition{0};
    float time = 0.1f;
    bool unscaledTime = true;
    float delay = 0;
    bool loop = false;

    engine::Vector3 _stPos{0};
    engine::Vector3 _enPos{0};
    engine::Vector3 _origPos{0};

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Move();
    engine::RoutineHandle _move;
};

}  // namespace gameplay::utils
