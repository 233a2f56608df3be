#pragma once
// Rigidbody: puts its object (and the colliders on it and its children) under the physics step.
// A dynamic body falls, is pushed and bounces; a kinematic body moves only where code puts it
// (MovePosition, or its transform) and pushes dynamic bodies out of its way. After every step the
// body's pose is written to its transform; a transform moved by code (or carried by a moving
// parent) moves the body before the next step.
#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

namespace detail {
struct BodyProxy;
class World;
}

enum class ForceMode {
    Force,          // newtons, applied over the next step
    Acceleration,   // m/s^2 over the next step, whatever the mass
    Impulse,        // N*s, now
    VelocityChange  // m/s, now, whatever the mass
};

enum class CollisionDetectionMode {
    Discrete,
    Continuous,            // fast bodies do not pass through thin colliders
    ContinuousDynamic,     // same as Continuous here
    ContinuousSpeculative  // same as Continuous here
};

enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flags)) != 0;
}

class Rigidbody final : public Component {
public:
    Vector3 position() const;
    void SetPosition(const Vector3& p);  // a teleport: the body and its transform jump there now
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    // Moves the body to this pose during the next step: a kinematic body sweeps there and pushes
    // what is in its way; a dynamic one is placed there and keeps its velocity.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(const Vector3& w);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);  // body axes
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    float mass() const { return _mass; }
    void SetMass(float mass);  // kilograms, at least 1e-7
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    float drag() const { return _drag; }  // linear damping per second
    void SetDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    RigidbodyConstraints constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints);
    CollisionDetectionMode collisionDetectionMode() const { return _detection; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    bool continuous() const { return _detection != CollisionDetectionMode::Discrete; }

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    Vector3 worldCenterOfMass() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::World;
    detail::BodyProxy* _proxy = nullptr;
    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    bool _sleepRequested = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    CollisionDetectionMode _detection = CollisionDetectionMode::Discrete;
    // Kept while the body is out of the world (inactive object), handed to it when it comes back.
    Vector3 _velocity{0};
    Vector3 _angularVelocity{0};
    Vector3 _pendingForce{0};   // Force/Acceleration added before the body joined the world
    Vector3 _pendingTorque{0};
};

}  // namespace engine
