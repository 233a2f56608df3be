#pragma once
// The battle interface without any art: plain objects that are switched on and off where the
// battle HUD would show its widgets, log lines saying what would be on screen, and stand-ins for
// the screens that end in a choice. Those answer as the screens do when there is no rewarded
// advertisement to offer (no god-mode offer, no revive, no rank protection, base coins only),
// except the tutorial's free retry, which it takes. It lets a battle run from the scene load to
// the payout headless, in tests and in a build that has no HUD yet.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "game/battle/i_battle_ui.hpp"

namespace engine {
class GameObject;
}

namespace gameplay {

class HeadlessBattleUI : public engine::Component, public IBattleUI {
public:
    enum class After { NextBattle, Lobby, Stay };

    bool retryInTutorial = true;
    // The result popup's wait before it shows, and its wait after paying before it moves on.
    float resultDelay = 1.5f;
    float nextDelay = 1.5f;
    // Seconds the ranking screen stays up, and where it goes then.
    float rankingSeconds = 3;
    After afterRanking = After::NextBattle;

    void ShowSetting(bool show) override;
    engine::GameObject* ShowGodModePopup() override;
    void CreateStatusDisplay(Player& player, const Color& color, const std::string& name, int avatarID) override;
    void ShowLifePanel(bool show) override;
    void StartCountdown() override;
    void ShowWin() override;
    void ShowLose() override;
    void ShowRetryScreen() override;
    void ShowSkillTutorial(std::function<void()> onClose) override;
    void ShowRewardsScreen() override;
    void ShowRankingScreen() override;

    // The plain objects, for tests and the trace.
    engine::GameObject* settingButton() const { return _setting.get(); }
    engine::GameObject* lifePanel() const { return _lifePanel.get(); }
    engine::GameObject* winLabel() const { return _win.get(); }
    engine::GameObject* loseLabel() const { return _lose.get(); }
    engine::GameObject* countdown() const { return _countdown.get(); }
    engine::GameObject* rankingScreen() const { return _ranking.get(); }
    const std::vector<engine::Ref<engine::GameObject>>& statusDisplays() const { return _status; }
    int retryScreensShown() const { return _retries; }
    bool coinsPaid() const { return _paid; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameOver();
    engine::Routine ResultPopup();
    engine::Routine RankingScreen();
    engine::Routine CloseTutorialClip(std::function<void()> onClose);
    engine::GameObject& Part(const char* name, const char* label);

    engine::Ref<engine::GameObject> _setting;
    engine::Ref<engine::GameObject> _lifePanel;
    engine::Ref<engine::GameObject> _win;
    engine::Ref<engine::GameObject> _lose;
    engine::Ref<engine::GameObject> _countdown;
    engine::Ref<engine::GameObject> _ranking;
    std::vector<engine::Ref<engine::GameObject>> _status;
    int _retries = 0;
    bool _paid = false;
};

}  // namespace gameplay
