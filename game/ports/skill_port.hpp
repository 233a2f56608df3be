#pragma once
// What the modules below the skills ask of them. The fighter, the battle, the lobby and the
// collection cannot link the skill module (it is built on top of them), and the skills cannot link
// the battle controller, so the skill module's functions and the controller's target queries
// reach them through here.
#include <functional>

#include "game/ports/port.hpp"

namespace engine {
class GameObject;
}

namespace gameplay {

class Player;
struct SkillTemplate;

struct SkillPort : Port<SkillPort> {
    // Puts the skill component (three skill slots) on a fighter the fighter template builds.
    // Unset, the template builds a fighter without one (the battle then gives it empty slots).
    std::function<void(engine::GameObject& fighter)> addSkillComponent;
    // Reads a skill template's values for the collection. Unset, the collection reads the
    // template's JSON data itself.
    std::function<SkillTemplate(int id)> templateReader;
    // Puts `skill` at level `lv` into slot 0, 1 or 2 of the fighter; an empty template empties it.
    // Unset, fighters fight without skills and the battle says so once in the log.
    std::function<void(Player& fighter, int slot, const SkillTemplate& skill, int lv)> setSkillSlot;
    // The battle controller's closest and random other fighter for a skill used with a target.
    // Unset, the same rules run over the fighters in the scene that are still in the fight.
    std::function<Player*(Player& myPlayer)> closestTarget;
    std::function<Player*(Player* excludePlayer)> randomTarget;
};

}  // namespace gameplay
