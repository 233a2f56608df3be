/*
 * Passes each static call on to the one detail::World held by PhysicsWorld. Nothing is stored
 * here: gravity, the trigger setting, ignored layers and ignored pairs live in that world, so a
 * change made through one call is seen by every later caller.
 */
#include "engine/physics/physics.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/detail/world.hpp"

namespace engine {
namespace {

// Looked up on every call instead of cached; the first use of any function here creates the world
// if nothing else has.
detail::World& W() { return PhysicsWorld::Instance().world(); }

}  // namespace

Vector3 Physics::gravity() { return W().gravity(); }
void Physics::SetGravity(const Vector3& g) { W().SetGravity(g); }
bool Physics::queriesHitTriggers() { return W().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { W().queriesHitTriggers = hit; }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { W().IgnoreLayerCollision(a, b, ignore); }
// The world answers the opposite question, whether the layers do collide, hence the negation.
bool Physics::GetIgnoreLayerCollision(int a, int b) { return !W().LayersCollide(a, b); }
void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) { W().IgnoreCollision(a, b, ignore); }
bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    // The pair is looked up by instance ids, not by the colliders' addresses.
    return W().PairIgnored(a.instanceId(), b.instanceId());
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // The null hit pointer asks for a yes or no only; the overload below passes the caller's
    // RaycastHit to the same world call.
    return W().Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return W().Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}
int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return W().RaycastAll(origin, direction, results, maxDistance, layerMask, triggers);
}
bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return W().SphereCast(origin, radius, direction, &hit, maxDistance, layerMask, triggers);
}
int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                   int layerMask, QueryTriggerInteraction triggers) {
    return W().OverlapSphere(position, radius, results, layerMask, triggers);
}
bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction triggers) {
    // One slot is enough, since only the count matters: it is 0 or 1 however many colliders touch
    // the sphere, and the collider written to the slot is dropped.
    Collider* one[1];
    return W().OverlapSphere(position, radius, one, layerMask, triggers) > 0;
}
void Physics::SyncTransforms() { W().Sync(); }

}  // namespace engine
