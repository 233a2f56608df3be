#pragma once
// Three empty skill slots: what a fighter carries when no skill module has put its own skill
// component on the fighter template. Nothing is ever used, so the fighter's rules that look at
// the skills (no stamina while a skill runs, no hits during a self skill) never trigger.
#include "game/fighter/player_skill_base.hpp"

namespace gameplay {

class EmptySkillSlots : public PlayerSkillBase {
public:
    void StartCooldown() override {}
    void EndSkill() override { isUsing = false; }
    bool IsUsingSelfSkill() const override { return false; }
};

}  // namespace gameplay
