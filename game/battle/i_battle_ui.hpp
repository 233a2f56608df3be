#pragma once
// What the battle controller asks of the battle's interface: the settings button, the god-mode
// offer, the fighters' status widgets, the life panels, the countdown, the win and lose labels,
// the retry screen, the skill tutorial, the in-battle offers and the ranking screen. The battle
// HUD implements it on one scene object; HeadlessBattleUI is the plain stand-in that lets a battle
// run without any art. The result popup is not asked for: the interface opens it itself on
// GamePlay::event_GameOver and comes back through ShowSummary or FreePlayEnd.
#include <functional>
#include <string>

#include "game/progress/color.hpp"

namespace engine {
class GameObject;
}

namespace gameplay {

class Player;

class IBattleUI {
public:
    virtual ~IBattleUI() = default;

    // The settings screen's button, hidden while the god-mode offer is up.
    virtual void ShowSetting(bool show) = 0;
    // Opens the god-mode offer and returns its object; the battle waits until that object is gone.
    // Null when no offer is shown.
    virtual engine::GameObject* ShowGodModePopup() = 0;
    // One damage bar and one life panel for a fighter, in its colour, with its name and avatar.
    virtual void CreateStatusDisplay(Player& player, const Color& color, const std::string& name, int avatarID) = 0;
    virtual void ShowLifePanel(bool show) = 0;
    // The countdown before the fighters are released; it removes itself when its count is done.
    virtual void StartCountdown() = 0;
    virtual void ShowWin() = 0;
    virtual void ShowLose() = 0;
    // The revive offer after the player's last life. It ends with GamePlay::RetryBattle or with
    // GamePlay::OnGameOver.
    virtual void ShowRetryScreen() = 0;
    // The tutorial clip about skills; `onClose` runs once when the player closes it.
    virtual void ShowSkillTutorial(std::function<void()> onClose) = 0;
    // The in-battle rewarded offers, opened when the player is down to the last life.
    virtual void ShowRewardsScreen() = 0;
    virtual void ShowRankingScreen() = 0;
};

}  // namespace gameplay
