/*
 * Creates the process's single detail::World on first use and forwards steps, resets, syncs and
 * counters to it. Callbacks take the way back: the world's internals call Send, which turns a
 * Callback value into the matching virtual call on a component.
 */
#include "engine/physics/physics_world.hpp"

#include "engine/core/component.hpp"
#include "engine/physics/detail/world.hpp"

namespace engine {

PhysicsWorld& PhysicsWorld::Instance() {
    // Never destroyed: components may leave the world while the process shuts down.
    static PhysicsWorld* instance = new PhysicsWorld();
    return *instance;
}

PhysicsWorld::PhysicsWorld() : _world(std::make_unique<detail::World>()) {}
// Defined here, where detail::World is a complete type; unique_ptr cannot delete the type that the
// header only declares.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) { _world->Step(dt); }
void PhysicsWorld::Reset() { _world->Reset(); }
void PhysicsWorld::SyncTransforms() { _world->Sync(); }
int PhysicsWorld::bodyCount() const { return _world->bodyCount(); }
int PhysicsWorld::colliderCount() const { return _world->colliderCount(); }
int PhysicsWorld::touchingPairCount() const { return _world->touchingPairCount(); }
std::uint64_t PhysicsWorld::stepCount() const { return _world->stepCount(); }

// Trigger kinds use other and ignore collision, which may then be null. Collision kinds
// dereference collision, so it must be set for them.
void PhysicsWorld::Send(Component& target, Callback kind, Collider& other, const Collision* collision) {
    switch (kind) {
        case Callback::TriggerEnter: target.OnTriggerEnter(other); break;
        case Callback::TriggerStay: target.OnTriggerStay(other); break;
        case Callback::TriggerExit: target.OnTriggerExit(other); break;
        case Callback::CollisionEnter: target.OnCollisionEnter(*collision); break;
        case Callback::CollisionStay: target.OnCollisionStay(*collision); break;
        case Callback::CollisionExit: target.OnCollisionExit(*collision); break;
    }
}

}  // namespace engine
