#pragma once
// A skill slot's button in battle: the skill's icon with its cooldown and level; a press (or a
// quick double tap, for the buttons that want one) uses the skill.
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace gameplay {

class Cooldown;
class Player;
class PlayerSkill;
class UI_CooldownIcon;

class UI_SkillButton : public engine::Component {
public:
    static constexpr float kDoubleTapSeconds = 0.2f;

    engine::Ref<UI_CooldownIcon> _uiCooldownIcon;
    engine::Ref<engine::Text> txt_level;
    engine::Ref<Player> player;
    int slot = 1;
    bool doubleTaps = false;
    int tapCount = 0;
    float tapTimes = -1;

    bool interactable() const;
    void SetInteractable(bool v);
    void UpdateSkillData();
    void UseSkill();
    Cooldown* cooldown() const;

protected:
    void OnEnable() override;

private:
    engine::Routine Run();
    engine::Button* button();
    PlayerSkill* skills() const;
    void ShowParts(bool show);
    engine::Ref<engine::Button> _button;
    engine::Event<>::Token _click = 0;
};

}  // namespace gameplay
