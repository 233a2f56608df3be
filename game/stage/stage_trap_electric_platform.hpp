#pragma once
// An electrified platform: a trigger box wrapped around a platform that, once the battle runs,
// rests, crackles as a warning, then shocks whoever touches the platform, for ever.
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

class StagePlatform;

class Stage_TrapElectricPlatform : public engine::Component {
public:
    engine::Ref<engine::BoxCollider> _boxCollider;  // the shocking trigger box
    engine::Ref<engine::GameObject> _fire;          // the sparks
    engine::Ref<engine::GameObject> _warning;       // the warning look
    float dmg = 5;
    float impact = 2;
    float dmgDelayTimes = 0.1f;
    float fireDelayTims = 4;
    float warningTimes = 1.5f;
    float fireDurations = 2;
    engine::Ref<StagePlatform> _platform;
    float _prvDmgTime = 0;

    TrapPhase phase() const { return _phase; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    engine::Routine EmmitFire();
    void SetLook(bool warning, bool burning);
    engine::RoutineHandle _emmitFire;
    TrapPhase _phase = TrapPhase::Idle;
};

}  // namespace gameplay
