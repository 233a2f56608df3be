#pragma once
// The collider a hit lands on: a child of a fighter or of the practice dummy. Dash attacks and
// skills alike deliver their hits through it.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "game/fighter/i_damage.hpp"

namespace engine {
class Collider;
}

namespace gameplay {

class Player;
class PlayerDummy;

class HurtBox : public engine::Component, public IDamage {
public:
    engine::Ref<Player> player;
    engine::Ref<PlayerDummy> dummy;

    engine::Collider* collider() const { return _col; }

    float GotDamage(engine::Vector3 attackDir, float atkPoint, float atkImpact, bool isCritical,
                    int attackerID = -1) override;
    void GotDamage();  // only says so in the log
    engine::Transform& transform() const override { return Component::transform(); }

protected:
    void Awake() override;

private:
    engine::Collider* _col = nullptr;
};

}  // namespace gameplay
