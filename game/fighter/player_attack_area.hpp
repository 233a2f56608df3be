#pragma once
// The attacker's trigger volume, switched on for a dash or an idle attack. The first hurt box it
// meets takes the hit; two dashing fighters meeting clash by their charge.
#include "engine/core/component.hpp"

namespace engine {
class Collider;
}

namespace gameplay {

class Player;

class PlayerAttackArea : public engine::Component {
public:
    bool _hitOnlyOnP1 = false;  // kept for the template; no rule reads it

    void Init(Player* player);
    void Active();
    void Inactive();
    bool isActive() const;
    Player* player() const { return _player; }
    engine::Collider* collider() const { return _col; }

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    Player* _player = nullptr;
    engine::Collider* _col = nullptr;
    float _atkDamagePoint = 0;
    float _atkImpact = 0;
    bool _attackCritical = false;
};

}  // namespace gameplay
