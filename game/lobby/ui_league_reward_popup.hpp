#pragma once
// The reward for beating a league, opened by the ranking screen when the player reaches the top
// of a league ("UI/UI_LeagueRewardPopup"). It pays once per league: shown again for a league
// already paid, it closes at once. The game is paused while it is up.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
class Button;
class GameObject;
class Text;
class UIImage;
}  // namespace engine

namespace gameplay {

class UI_LeagueRewardPopup : public engine::Component {
public:
    engine::Ref<engine::UIImage> _imgIcon;
    engine::Ref<engine::Text> _txtDesc;
    engine::Ref<engine::Text> _txtCoins;
    engine::Ref<engine::Button> _btnGetReward;
    int _rewards = 0;

    void GetRewards();

    // The text for beating `beaten` while now in `current`.
    static std::string Description(int beaten, int current);
    static void Build(engine::GameObject& root);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gameplay
