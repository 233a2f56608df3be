#include "game/motion/add_force.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/rigidbody.hpp"

namespace gameplay::utils {

void AddForce::OnEnable() { StartRoutine(Throw()); }

engine::Routine AddForce::Throw() {
    // A tenth of a second lets the object settle where its spawner put it before it flies.
    co_await engine::Wait(0.1f);
    auto* body = GetComponent<engine::Rigidbody>();
    if (!body) co_return;
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    if (relative)
        body->AddRelativeForce(moveForce, engine::ForceMode::VelocityChange);
    else
        body->AddForce(moveForce, engine::ForceMode::VelocityChange);
    _spinFactor = randomRotateForce ? engine::Random::Range(-3.0f, 3.0f) : 1.0f;
    body->AddRelativeTorque(rotateForce * _spinFactor, engine::ForceMode::VelocityChange);
}

}  // namespace gameplay::utils
