#pragma once
// The laser gun's bolt: flies straight in the world until it meets something or its life runs
// out, and hurts at most one fighter.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace gameplay {

class Stage_TrapLaserGun_Laser : public engine::Component {
public:
    float speed = 16;  // units per second
    float dmg = 0;     // copied from the gun at each shot
    float impact = 0;
    float lifeTimes = 4;
    engine::Ref<engine::Rigidbody> rb;

    // Puts the bolt at `position` pointing along `forward`, with three seconds to live, and shows it.
    void Shoot(const engine::Vector3& position, const engine::Vector3& forward, float damage, float impactPoints);
    void Hide();
    bool shown() const;

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace gameplay
