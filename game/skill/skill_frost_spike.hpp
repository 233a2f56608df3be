#pragma once
// Skill_FrostSpike: a spike that drops to the floor and slides along it in its facing. While it
// falls it is harmless and its lifetime stands still; on the floor it slides, trails frost and
// its lifetime runs. Below y = -10 it is gone.
#include "engine/core/component.hpp"
#include "game/skill/kept_copies.hpp"
#include "engine/core/object.hpp"

namespace engine {
class BoxCollider;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace gameplay {

class Skill;

class Skill_FrostSpike : public engine::Component, public KeptCopies::Reusable {
public:
    engine::Ref<engine::ParticleSystem> _effect;
    float _speed = 6;
    float _dropSpeed = -8;
    engine::Rigidbody* rb = nullptr;
    bool _isGround = false;
    engine::BoxCollider* _coll = nullptr;
    float _prevLifeTimes = 0;
    engine::Ref<Skill> _skill;

    static constexpr float kFloor = -10;

    void KeepBuilt() override { _builtColl = _coll; }
    void Rearm() override {
        rb = nullptr;
        _isGround = false;
        _coll = _builtColl;
        _prevLifeTimes = 0;
    }

protected:
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    engine::BoxCollider* _builtColl = nullptr;
};

}  // namespace gameplay
