#pragma once
// The player's combo: the count grows and warms from white through orange to red, with the
// attack multiplier under it; it pops on every hit and hides when the combo ends.
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/color.hpp"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace gameplay {

class UI_ComboCount : public engine::Component {
public:
    engine::Ref<engine::GameObject> _panel;
    engine::Ref<engine::Text> txtCombo;
    engine::Ref<engine::Text> txtAtkMult;
    engine::Color _colorOrange{1, 0.5f, 0, 1};

    void ShowCombo(int count, float aktMult);
    void HideCombo();
    void OnGameOver() { HideCombo(); }

    // The count's look for a combo of `count`.
    engine::Color ComboColor(int count) const;
    static float ComboFontSize(int count);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Event<int, float>::Token _combo = 0;
    engine::Event<>::Token _comboEnd = 0;
    engine::Event<>::Token _gameOver = 0;
};

}  // namespace gameplay
