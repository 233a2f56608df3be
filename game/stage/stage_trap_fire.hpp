#pragma once
// A fire trap mounted on the ground or on a platform. Once the battle runs it rests, glows as a
// warning, then burns whatever stands in its flames, for ever.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "game/stage/trap_cycle.hpp"

namespace engine {
class BoxCollider;
class Collider;
class GameObject;
}  // namespace engine

namespace gameplay {

class Stage_TrapFire : public engine::Component {
public:
    engine::Ref<engine::BoxCollider> _collider;  // the flames' trigger volume
    engine::Ref<engine::GameObject> _glow;       // the warning look
    engine::Ref<engine::GameObject> _fire;       // the flames
    float dmg = 5;
    float impact = 2;
    float dmgDelayTimes = 0.1f;
    float fireDelayTims = 4;
    float warningTimes = 1.5f;
    float fireDurations = 2;
    float _prvDmgTime = 0;

    TrapPhase phase() const { return _phase; }

protected:
    void OnEnable() override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    engine::Routine EmmitFire();
    void SetLook(bool glow, bool burning);
    engine::RoutineHandle _emmitFire;
    TrapPhase _phase = TrapPhase::Idle;
};

}  // namespace gameplay
