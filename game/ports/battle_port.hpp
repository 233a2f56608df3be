#pragma once
// What the battle takes from the module that lives beside it rather than below it: an opponent's
// AI controller; and, for automation, whether an AI plays the player's fighter.
#include <functional>
#include <string>

#include "game/ports/port.hpp"

namespace gameplay {

class Player;
struct AIHandle;

struct BattlePort : Port<BattlePort> {
    // Creates the controller of an opponent, bound to it and named `name`, with the skill switch
    // and the response time set. Unset, or an empty handle: no controller, the opponent stands.
    std::function<AIHandle(Player& fighter, const std::string& name, bool canUseSkill, float responseTime)> createAI;

    // Automation (--ai-player, the simulator): the player's fighter gets an AI controller instead
    // of the touch control, with this response time.
    bool aiPlaysPlayer = false;
    float aiPlayerResponse = 0.2f;
};

}  // namespace gameplay
