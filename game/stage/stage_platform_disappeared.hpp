#pragma once
// A platform that stays, blinks, disappears and comes back, for the rest of the battle. Fighters
// can still stand on it while it blinks; it lets them fall only while it is gone.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class BoxCollider;
}

namespace gameplay {

class Stage_PlatformDisappeared : public engine::Component {
public:
    bool _moving = false;  // the cycle runs
    engine::Ref<engine::BoxCollider> _collider;
    engine::Ref<engine::Transform> _model;
    float visTimes = 0;  // drawn once when the cycle starts
    float disTimes = 0;

protected:
    void Start() override;

private:
    engine::Routine Cycle();
    void Show(bool visible, bool solid);
};

}  // namespace gameplay
