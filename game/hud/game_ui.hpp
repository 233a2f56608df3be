#pragma once
// The battle interface's root, one per battle scene: what the battle controller asks of the
// interface lands here (the settings, the offers, the fighters' status widgets, the countdown,
// the result labels and backgrounds, the retry and ranking screens, the tutorial clip) and goes
// to the HUD controller or to the screen that answers it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "game/battle/i_battle_ui.hpp"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace gameplay {

class GamePlayUI;
class PlayerStatusUIController;
class SettingScreen;
class TutorialScreen;

class GameUI : public engine::Component, public IBattleUI {
public:
    static inline GameUI* Instance = nullptr;

    engine::Ref<SettingScreen> settingScreen;
    std::string pf_waitForOpps = "UI/UI_WaitForOpponents";
    std::string pf_rankingScreen = "UI/UI_RankingScreen";
    std::string pf_uiGodModePopup = "UI/UI_GodModePopup";
    engine::Ref<engine::GameObject> _youWinBackground;
    engine::Ref<engine::GameObject> _youLoseBackground;
    engine::Ref<GamePlayUI> gamePlayUI;

    // IBattleUI.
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

    static TutorialScreen* ShowSkillTutorialScreen(std::function<void()> onClose);
    static TutorialScreen* ShowSkillEqmTutorial(std::function<void()> onClose);
    engine::GameObject* ShowWaitForOpponents();
    void ShowWinLoseBackground(bool isWin);

    const std::vector<engine::Ref<PlayerStatusUIController>>& statusControllers() const { return _status; }
    engine::GameObject* rankingScreen() const { return _ranking.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    SettingScreen* settings();
    static TutorialScreen* OpenTutorial(const char* path, std::function<void()> onClose);
    engine::Ref<engine::RectTransform> _rect;
    std::vector<engine::Ref<PlayerStatusUIController>> _status;
    engine::Ref<engine::GameObject> _ranking;
};

}  // namespace gameplay
