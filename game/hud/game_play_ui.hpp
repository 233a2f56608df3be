#pragma once
// The HUD over the fight: the containers of the fighters' bars and life panels, the skill
// buttons, the hold-and-move hint until the first touch, the win and lose labels, the countdown,
// the versus card, the retry screen and, at game over, the result popup.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class GameObject;
}

namespace gameplay {

class UI_CooldownIcon;

class GamePlayUI : public engine::Component {
public:
    static inline GamePlayUI* Instance = nullptr;

    engine::Ref<UI_CooldownIcon> _skillButton;
    engine::Ref<engine::GameObject> _btnSkill1;
    engine::Ref<engine::GameObject> _btnSkill2;
    engine::Ref<engine::GameObject> _holdAndMove;
    engine::Ref<engine::GameObject> _lbWin;
    engine::Ref<engine::GameObject> _lbLose;
    engine::Ref<engine::GameObject> LifePanelContainer;
    engine::Ref<engine::GameObject> HPBarContainer;
    std::string pf_countdown;  // empty: the battle's own countdown
    std::string pf_VSScreen = "UI/VSScreen";
    std::string pf_retryScreen = "UI/UI_RetryScreen";
    std::string pf_rewardBattleEnd = "UI/UI_RewardPopupOnBattleEnd";
    engine::Ref<engine::GameObject> _retryScreen;

    void ShowLifePanel(bool show);
    void StartCountdown();
    void ShowWin();
    void ShowLose();
    void SkillButton(bool show);
    engine::Routine ShowVS();
    void ShowRetryScreen();
    UI_CooldownIcon* skillButton() const { return _skillButton.get(); }

    engine::GameObject* countdown() const { return _countdown.get(); }
    engine::GameObject* resultPopup() const { return _resultPopup.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnBattleStart();
    void OnGameOver();
    engine::Routine HideHintOnFirstTouch();
    engine::Transform& Layer() const;
    engine::Ref<engine::GameObject> _countdown;
    engine::Ref<engine::GameObject> _resultPopup;
    engine::Event<>::Token _battleStart = 0;
    engine::Event<>::Token _gameOver = 0;
};

}  // namespace gameplay
