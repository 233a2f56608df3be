#pragma once
// The bonus lines of a won battle: coins for the longest combo and for a quick win.
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace gameplay {

class UI_DisplayBattleBonusCoins : public engine::Component {
public:
    engine::Ref<engine::GameObject> _combo;
    engine::Ref<engine::GameObject> _playtime;
    engine::Ref<engine::Text> txtComboCoins;
    engine::Ref<engine::Text> txtPlaytimeCoins;

    void OnGameOver();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Event<>::Token _token = 0;
};

}  // namespace gameplay
