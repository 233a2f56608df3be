#pragma once
// PhysicMaterial: how a collider's surface bounces and rubs. A material may be shared by several
// colliders (change it and all of them change) or owned by one (Collider::material()). Values are
// read at every contact, so a change made between steps applies to the next step.
#include <memory>
#include <string>

namespace engine {

// When two colliders touch, each value is combined with the mode of higher priority, in this order
// of increasing priority: Average, Minimum, Multiply, Maximum.
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

class PhysicMaterial {
public:
    PhysicMaterial() = default;
    explicit PhysicMaterial(std::string name_) : name(std::move(name_)) {}

    std::string name;
    float bounciness = 0.0f;       // 0: no bounce, 1: keeps all the speed
    float dynamicFriction = 0.6f;  // Bullet has one friction coefficient: this one is used
    float staticFriction = 0.6f;   // kept for data that sets it; contacts use dynamicFriction
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    static float Combine(float a, float b, PhysicMaterialCombine ma, PhysicMaterialCombine mb);
    // The material of colliders that have none.
    static const PhysicMaterial& Default();
};

}  // namespace engine
