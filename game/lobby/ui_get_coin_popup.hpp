#pragma once
// The get-coin popup the coin panel opens (its plus button, or a purchase that failed for lack of
// coins): watch a rewarded ad for a sum of coins that grows with the league. It pauses the game
// while it is up and closes at once when no rewarded ad is available.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace gameplay {

class UI_GetCoinPopup : public engine::Component {
public:
    static constexpr float kPopSpeed = 10;

    int baseCoins = 1000;
    engine::Ref<engine::Text> _txtCoin;
    engine::Ref<engine::GameObject> _panel;  // the part that pops in (the first child when unset)

    void OnWatch();
    void OnClose();
    int amount() const;

    // "Lobby/GetCoinPopup": an overlay canvas, the panel with the amount, BtnWatch and BtnClose.
    static void Build(engine::GameObject& root);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine PopIn();
    float _timeScale = 1;
    bool _paused = false;
};

}  // namespace gameplay
