#pragma once
// What the game calls once at start-up, after SkillModule::Register: the AI controller's template
// "Prefabs/AIControl"; and the AI module's side of the battle port, which the composition root
// (game/setup) connects: an AI controller for an opponent (or, in automation, the player).
#include <string>

namespace gameplay {

class Player;
struct AIHandle;

struct AIModule {
    static void Register();
    // A controller bound to the fighter, named `name`, inactive until the battle plays it.
    static AIHandle CreateAI(Player& fighter, const std::string& name, bool canUseSkill, float responseTime);
};

}  // namespace gameplay
