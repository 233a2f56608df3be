#pragma once
// Collision: what OnCollisionEnter/Stay/Exit receive, seen from the receiving collider.
// Everything in it is valid only during the callback.
#include <span>

#include "engine/core/math.hpp"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    Vector3 point{0};
    Vector3 normal{0};  // points away from the other collider, towards the receiving one
    float separation = 0;  // negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's rigidbody; null for a static collider
    Collider* thisCollider = nullptr;
    // Velocity of the receiving body minus that of the other, before the step that made the contact.
    Vector3 relativeVelocity{0};
    // Total impulse the step applied to the receiving side to resolve the contact.
    Vector3 impulse{0};
    std::span<const ContactPoint> contacts;  // empty in OnCollisionExit

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<std::size_t>(index)]; }
    GameObject& gameObject() const;
    Transform& transform() const;
};

}  // namespace engine
