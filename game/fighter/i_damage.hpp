#pragma once
// Anything a hit can land on: a fighter, its hurt box, the lobby's practice dummy.
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Transform;
}

namespace gameplay {

class IDamage {
public:
    virtual ~IDamage() = default;

    // The damage actually taken: -1 when the hit passed through an invisible target, 0 when the
    // target took nothing.
    virtual float GotDamage(engine::Vector3 attackDir, float atkPoint, float atkImpact, bool isCritical,
                            int attackerID) = 0;
    virtual engine::Transform& transform() const = 0;

    // Every damage a fighter or a dummy takes: position, damage, critical. Not cleared with the
    // battle's hub, so each listener removes its own handler before it goes away.
    static inline engine::Event<engine::Vector3, float, bool> onGotDamage;
    // Damage a defence kept off a fighter (a hit passing through the invisible, the share steel
    // takes off): position, damage not taken. For tools that weigh the defences.
    static inline engine::Event<engine::Vector3, float> onDamageAvoided;
};

}  // namespace gameplay
