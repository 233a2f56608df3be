#pragma once
// A laser gun on the ground or under a platform. Once the battle runs it picks a fighter, turns its
// barrel towards it while the fighter is on its side, charges (the warning) and fires a bolt, then
// recoils and starts again.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class GameObject;
}

namespace gameplay {

class Player;
class Stage_TrapLaserGun_Laser;

class Stage_TrapLaserGun : public engine::Component {
public:
    engine::Ref<engine::Transform> _base;     // the mount
    engine::Ref<engine::Transform> _gunHead;  // the turning barrel; its forward is the aim
    engine::Ref<Stage_TrapLaserGun_Laser> _laser;
    engine::Ref<engine::Transform> _shotPosition;  // the muzzle
    engine::Ref<engine::GameObject> _effCharging;
    float baseDmg = 10;
    float impact = 2;
    float minShootDelay = 2;
    float maxShootDelay = 4;
    engine::Ref<Player> _target;
    bool _ready = false;

    // The gun only aims at fighters on its own side: above a gun that points up, below one that
    // points down; a gun mounted sideways never aims.
    bool IsOnGunSide(const engine::Vector3& targetPosition) const;
    bool charging() const;
    int shots() const { return _shots; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine Run();
    engine::Routine ShotCycle();
    int _shots = 0;
};

}  // namespace gameplay
