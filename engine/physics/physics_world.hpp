#pragma once
// PhysicsWorld: the one physics world of the process, a System stepped once per fixed step. Each
// step moves transforms changed by code into the world, steps Bullet by exactly the fixed step
// with a single substep (the same inputs give the same trajectories), writes dynamic bodies back to
// their transforms and then raises trigger and collision Enter/Stay/Exit. Scenes loaded one after
// another share it; colliders and rigidbodies join it when enabled and leave when disabled.
//
//   app.AddSystem(engine::PhysicsWorld::Instance());
#include <cstdint>
#include <memory>

#include "engine/app/system.hpp"

namespace engine {

class Collider;
class Component;
struct Collision;
namespace detail {
class World;
}

class PhysicsWorld final : public System {
public:
    static PhysicsWorld& Instance();

    int order() const override { return -100; }
    void OnFixedStep(float dt) override { Step(dt); }

    // One physics step of dt seconds, with its callbacks.
    void Step(float dt);
    // Back to a fresh world (tests): default gravity and layer matrix, no ignored pairs, no contacts.
    // Components still enabled stay in the world and are rebuilt before the next step.
    void Reset();
    void SyncTransforms();

    // Counters for tests and benchmarks.
    int bodyCount() const;
    int colliderCount() const;
    int touchingPairCount() const;
    std::uint64_t stepCount() const;

    detail::World& world() { return *_world; }

private:
    PhysicsWorld();
    ~PhysicsWorld() override;
    friend class detail::World;
    enum class Callback { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };
    // Component's callbacks are open to this class only; the world's internals deliver through it.
    static void Send(Component& target, Callback kind, Collider& other, const Collision* collision);
    std::unique_ptr<detail::World> _world;
};

}  // namespace engine
