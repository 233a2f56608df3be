#pragma once
// The multiplier wheel of the result popup: an arrow that sweeps between +90 and -90 degrees over
// five segments (x2, x4, x8, x4, x2); where it stands is the multiplier the advertisement buys.
#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace gameplay {

class UI_BonusWheel : public engine::Component {
public:
    engine::Ref<engine::Transform> _arrow;
    std::vector<engine::Ref<engine::Text>> _xNumb;  // five labels, index 0 to 4
    float speed = 6;
    std::function<void(int)> onMultChanged;

    int mult() const { return _mult; }
    bool isMoving() const { return _isMoving; }
    // The arrow's z angle in -180..180.
    float arrowAngle() const;

    void Play();
    void Stop();
    void UpdateMult(float rot);
    // The multiplier and the label index for an arrow angle.
    static int MultFor(float rot, int* labelIndex = nullptr);

protected:
    void OnEnable() override { Play(); }
    void Update() override;

private:
    engine::Routine Highlight(engine::Ref<engine::Text> label);
    void SetArrow(float angle);
    int _mult = 1;
    bool _isMoving = false;
    float _t = 0;
    engine::Ref<engine::Text> _xNumbActive;
    engine::RoutineHandle _activeNumb;
    float _angle = 0;
};

}  // namespace gameplay
