#pragma once
// What the battle takes from the modules that live beside it rather than below it: putting a
// skill into a fighter's slot and giving an opponent its AI controller. The battle scene fills the
// two hooks; left empty, fighters fight without skills and opponents stand still, and the battle
// says so once in the log.
#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "game/progress/skill_info.hpp"

namespace gameplay {

class Player;

// One opponent's controller as the battle drives it: kept inactive from creation, switched on and
// played when the fighters are released, stopped at game over.
struct AIHandle {
    engine::Ref<engine::Component> control;
    std::function<void()> play;
    std::function<void()> stop;

    explicit operator bool() const { return static_cast<bool>(control); }
};

struct BattleHooks {
    // Puts `skill` at level `lv` into slot 0, 1 or 2 of the fighter; an empty template empties it.
    static inline std::function<void(Player& fighter, int slot, const SkillTemplate& skill, int lv)> setSkillSlot;
    // Creates the controller of an opponent, bound to it and named `name`, with the skill switch
    // and the response time set. An empty handle: no controller.
    static inline std::function<AIHandle(Player& fighter, const std::string& name, bool canUseSkill, float responseTime)>
        createAI;

    // Automation (--ai-player): the player's fighter gets an AI controller instead of the touch
    // control, with this response time.
    static inline bool aiPlaysPlayer = false;
    static inline float aiPlayerResponse = 0.2f;

    static void Reset() {
        setSkillSlot = nullptr;
        createAI = nullptr;
        aiPlaysPlayer = false;
    }
};

}  // namespace gameplay
