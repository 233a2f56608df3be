#pragma once
// The revive offer after the player's last life: watch an advertisement to come back with full
// lives and a moment of god mode, or give up. The tutorial offers its own free retry instead.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
class GameObject;
}

namespace gameplay {

class UI_RetryScreen : public engine::Component {
public:
    engine::Ref<engine::GameObject> _retryPopup;
    engine::Ref<engine::GameObject> _tutorialPanel;

    void ClickRetry();
    void NoRetry();
    void ClickTutorialRetry();
    void GamePlayNext();
    void Hide();

    static void Build(engine::GameObject& root);

protected:
    void OnEnable() override;

private:
    void SetOffers(bool shown);
    bool _answered = false;
};

}  // namespace gameplay
