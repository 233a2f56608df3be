/*
 * Holds the tutorial-passed flag false while the overlay is enabled and sets it only after the
 * button's draw call returns, then hides the overlay.
 */
#include "game/lobby/skill_gacha_tutorial.hpp"

#include "engine/core/game_object.hpp"
#include "game/lobby/lobby_skill.hpp"
#include "game/progress/skill_manager.hpp"

namespace gameplay {

void SkillGachaTutorial::OnEnable() { SkillManager::SetTutorialPassed(false); }

void SkillGachaTutorial::OnPressDraw() {
    if (_lobbySkill) _lobbySkill->OnSpin(true);
    SkillManager::SetTutorialPassed(true);
    gameObject().SetActive(false);
}

}  // namespace gameplay
