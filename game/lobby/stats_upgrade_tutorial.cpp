#include "game/lobby/stats_upgrade_tutorial.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/lobby/ui_stat_upgrade_bar.hpp"
#include "game/progress/stat_manager.hpp"

namespace gameplay {

void StatsUpgradeTutorial::OnEnable() {
    if (btn_back) btn_back->SetActive(false);
    StartRoutine(Run());
}

engine::Routine StatsUpgradeTutorial::Run() {
    // The bar prices itself when it is enabled: the free price goes on after that.
    co_await engine::EndOfFrame();
    StatManager::SetTutorialPassed(false);
    const int startLevel = StatManager::lvAttack;
    if (_attackStatBar) _attackStatBar->SetCost(0);
    engine::Log::Info("[stats] tutorial: the first attack upgrade is free");
    while (StatManager::lvAttack == startLevel) co_await engine::NextFrame();
    StatManager::SetTutorialPassed(true);
    if (btn_back) btn_back->SetActive(true);
    gameObject().SetActive(false);
}

}  // namespace gameplay
