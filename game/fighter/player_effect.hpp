#pragma once
// The fighter's particle effects: the dash trail, the smoke of a knock, landing dust, the hit and
// strong-hit bursts and the charging glow, switched by the fighter's callbacks.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace gameplay {

class Player;

class PlayerEffect : public engine::Component {
public:
    engine::Ref<engine::GameObject> _dashEffect;      // shown while dashing
    engine::Ref<engine::ParticleSystem> _smokeTrail;  // plays while knocked
    std::string _enterGround;                         // landing effect template
    engine::Ref<engine::GameObject> _attackCharging;  // shown while aiming
    std::string _attackHit;                           // hit effect template
    std::string _attackHitMore;                       // strong hit effect template
    engine::Ref<Player> _player;
    float _stopTime = 0.2f;  // real seconds of the slow-down of StopTime

    void SetColor(engine::Vector4 color);
    void OnAimingStart();
    void OnAimingEnd();
    void OnDashStart();
    void OnDashEnd();
    void OnKnockStart();
    void OnKnockEnd();
    void EnterGround(engine::Vector3 position);
    void StopAll();
    void OnAttackHit(engine::Vector3 targetPosition);
    engine::Routine StopTime();

    // The instances made at start, for the fighter's look and for tests.
    engine::GameObject* hitEffect() const { return _hit.get(); }
    engine::GameObject* strongHitEffect() const { return _hitMore.get(); }
    engine::GameObject* landingEffect() const { return _landing.get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> _hit;
    engine::Ref<engine::GameObject> _hitMore;
    engine::Ref<engine::GameObject> _landing;
    std::vector<engine::Ref<engine::ParticleSystem>> _dashParticles;  // under the dash effect
    bool _started = false;
};

}  // namespace gameplay
