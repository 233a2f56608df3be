/*
 * Picks one value from the two a touching pair brings, and holds the shared default material.
 */
#include "engine/physics/physic_material.hpp"

#include <algorithm>

namespace engine {

// The enum's numbers are the priorities: Average (0) against Multiply (2) multiplies, so 0.6 and
// 0.5 give 0.3.
float PhysicMaterial::Combine(float a, float b, PhysicMaterialCombine ma, PhysicMaterialCombine mb) {
    switch (std::max(ma, mb)) {
        case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

const PhysicMaterial& PhysicMaterial::Default() {
    static const PhysicMaterial m("Default");
    return m;
}

}  // namespace engine
