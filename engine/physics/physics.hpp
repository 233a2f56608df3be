#pragma once
// Physics: the game's surface on the physics world. Layers 0..31 with one collision matrix, pairs
// of colliders that ignore each other, and the queries: ray casts, sphere casts and overlap
// spheres, each with a layer mask and a choice about trigger volumes.
//
//   if (Physics::SphereCast(origin, radius, vec3::down, hit, length, LayerMask::Of(9))) ...
//   int n = Physics::OverlapSphereNonAlloc(center, 4, _found, LayerMask::Of(7));
//
// Queries see the world as it is when they are called: transforms moved by code since the last
// step are synced first. They allocate nothing once their scratch buffers have grown.
#include <limits>
#include <span>

#include "engine/core/math.hpp"
#include "engine/physics/raycast_hit.hpp"

namespace engine {

class Collider;

enum class QueryTriggerInteraction {
    UseGlobal,  // whatever Physics::queriesHitTriggers says (true unless the game changes it)
    Ignore,     // trigger volumes are invisible to the query
    Collide,    // trigger volumes are hit like solid colliders
};

namespace LayerMask {
constexpr int Of(int layer) { return static_cast<int>(1u << static_cast<unsigned>(layer)); }
template <class... L>
constexpr int Of(int first, L... rest) {
    return Of(first) | Of(static_cast<int>(rest)...);
}
}  // namespace LayerMask

class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kAllLayers = ~0;
    // Everything but the "Ignore Raycast" layer, as common engines do.
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The collision matrix: whether colliders on layers a and b touch (and trigger) at all.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // A pair of colliders that pass through each other without any callback, trigger volumes
    // included. The setting survives disabling either collider and ends when one is destroyed.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);

    // The first collider along the ray. A collider that contains the origin is not hit.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, nearest first, at most results.size(); returns how many.
    static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                               float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The first collider a sphere meets when moved from origin along direction. A collider that the
    // sphere already overlaps at the origin is hit at distance 0 with the normal facing back along
    // the direction, so a probe that starts touching the ground still finds it.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, nearest first, at most results.size(); returns how many.
    static int OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                     int layerMask = kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& position, float radius, int layerMask = kAllLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Moves transforms changed by code into Bullet's world now. Nothing needs it for correct
    // results: queries read the transforms themselves and each step syncs first.
    static void SyncTransforms();
};

}  // namespace engine
