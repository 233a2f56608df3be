#pragma once
// What the game calls once at start-up (and tests that build skills call): the skill layer and the
// skill templates; and the skill module's side of the skill port, which the composition root
// (game/setup) connects: the skill component on every fighter the fighter template builds, the
// collection's reading of the templates' values, and putting a skill into a fighter's slot.
namespace engine {
class GameObject;
}

namespace gameplay {

class Player;
struct SkillTemplate;

struct SkillModule {
    // Returns the number of skill templates registered.
    static int Register();

    static void AddSkillComponent(engine::GameObject& fighter);
    static SkillTemplate ReadTemplate(int id);
    // An empty template empties the slot; a fighter without skill slots is logged and left alone.
    static void SetSkillSlot(Player& fighter, int slot, const SkillTemplate& skill, int lv);
};

}  // namespace gameplay
