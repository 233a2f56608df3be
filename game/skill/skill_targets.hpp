#pragma once
// Where a skill used with a target goes: the battle's closest or a random other fighter. The
// battle controller answers these in a battle; outside one (the lobby) skills aim at the practice
// dummy.
namespace engine {
class Transform;
}

namespace gameplay {

class Player;

struct SkillTargets {
    // In a battle: the battle controller's GetClosedTarget(myPlayer) and GetRandomTarget(me), asked
    // through the skill port; unconnected, the same rules run over the fighters in the scene that
    // are still in the fight.
    static engine::Transform* Closest(Player& me);
    static engine::Transform* Random(Player& me);
};

}  // namespace gameplay
