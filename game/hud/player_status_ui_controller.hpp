#pragma once
// One fighter's status widgets, its HP bar and its life panel, and the loop that keeps them in
// step with the fighter: bars hidden while it is out, lives counted down and revived.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/color.hpp"

namespace gameplay {

class Player;
class UI_PlayerHPBar;
class UIPlayerLifePanel;

class PlayerStatusUIController : public engine::Component {
public:
    std::string PF_LifePanel = "UI/UIPlayerLifePanel";
    std::string pf_hpBar = "UI/UI_PlayerHPBar";
    engine::Ref<UIPlayerLifePanel> _lifePanel;
    engine::Ref<UI_PlayerHPBar> _hpBar;
    engine::Ref<Player> _player;
    int _prevLife = 0;

    void SetPlayer(Player* player) { _player = player; }
    void CreateHPBar(const engine::Color& color, const std::string& name, int avatarID);
    void CreateLifePanel(const engine::Color& color);

protected:
    void Start() override;

private:
    engine::Routine WaitForBattle();
    engine::Routine Watch();
    void ShowHPBar(bool show);
};

}  // namespace gameplay
