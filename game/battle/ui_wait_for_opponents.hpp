#pragma once
// The waiting-for-opponents screen the loading scene shows before a battle: four cards, the
// player's at once and the opponents' one by one between 1 and 2 s later, then the screen fades
// out and hides itself. It only shows what the battle set-up already chose.
#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "game/progress/color.hpp"

namespace engine {
class CanvasGroup;
class Transform;
}  // namespace engine

namespace gameplay {
class SO_GamePlaySetting;
}

namespace gameplay::utils {

class UI_WaitForOpponents_Card;

class UI_WaitForOpponents : public engine::Component {
public:
    SO_GamePlaySetting* gameplaySetting = nullptr;  // null: the shared battle settings
    engine::Ref<engine::Transform> _grid;
    std::vector<engine::Ref<UI_WaitForOpponents_Card>> _cards;
    std::function<void()> onReady;
    bool _ready = false;
    int _waitPlayers = 0;
    engine::Ref<engine::CanvasGroup> _group;  // what the fade-out fades

    static constexpr float kMinWait = 1;
    static constexpr float kMaxWait = 2;
    static constexpr float kBeforeFade = 0.5f;
    static constexpr float kFade = 0.2f;
    static constexpr float kAfterFade = 1.5f;

    // `baseAiRanke` is not used: each opponent's points are drawn for the league being played.
    void Show(int p1Rank, int waitPlayerCount, int baseAiRanke = 0);
    void SetCard(UI_WaitForOpponents_Card& card, const Color& color, const std::string& name, int rank, int eqmID,
                 float waitSec, int avatarID);

    // Fills a panel (the loading scene's) with the screen: a grid of four cards.
    static UI_WaitForOpponents& Build(engine::GameObject& panel);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Arrival(float longest);
    void GatherCards();
};

}  // namespace gameplay::utils
