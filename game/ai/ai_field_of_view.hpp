#pragma once
// AIFieldOfView: the computer opponent's only perception, a probe object half a unit above the
// fighter's origin that runs sphere queries and ray casts against the fight's layers.
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "game/fighter/physics_layers.hpp"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace gameplay {

class Player;

class AIFieldOfView : public engine::Component {
public:
    static constexpr const char* kObjectName = "ai_view";
    static constexpr float kHeight = 0.5f;
    static constexpr int kFightersMask = 1 << PhysicsLayers::kPlayer;  // fighters not dashing
    static constexpr int kGroundMask = 1 << PhysicsLayers::kGround;    // the ground and static platforms
    static constexpr int kStandMask = kGroundMask | (1 << PhysicsLayers::kCarrier);  // can be stood on
    static constexpr int kMaxColliders = 3;
    static constexpr float kBodyRadius = 0.25f;  // the path test sweeps a ball about a body's width

    float viewRadious = 6;
    engine::Vector4 color{1, 1, 1, 1};
    engine::Ref<Player> self;
    engine::Ref<engine::Transform> currentTarget;

    // The probe under `fighter` at (0, 0.5, 0).
    static AIFieldOfView& Create(Player& fighter);

    engine::Transform* FindTargetPlayer(float radius);
    engine::Transform* FindClosedStand(float radius, std::string_view tag = "");
    bool HasStandBellow(float length);
    bool IsUnderTheGround(float length);
    // Whether a straight dash from the probe to `to` would run into something that can be stood
    // on (a slab's underside, the ground's side); `blocker` is what it meets first. Contact within
    // the last quarter unit is arriving, not blocked.
    bool IsPathBlocked(engine::Vector3 to, engine::RaycastHit& blocker);
    // Of the pieces within `radius` that can be stood on, the one whose pivot is nearest `point`.
    engine::Transform* FindStandToward(float radius, engine::Vector3 point);
    // FindTargetPlayer that passes over `skipA` and `skipB` (fighters it will not go for now).
    engine::Transform* FindTargetPlayer(float radius, const engine::Transform* skipA, const engine::Transform* skipB);
    std::vector<engine::Collider*> FindTargets();

private:
    std::array<engine::Collider*, kMaxColliders> _found{};
    std::array<engine::RaycastHit, kMaxColliders> _hits{};
    std::array<engine::Collider*, 8> _stands{};
};

}  // namespace gameplay
