#pragma once
// The in-battle offer: a button that appears some seconds into the fight (and again after each
// use) and opens a choice of three rewards for a rewarded advertisement: 30 s of god mode, a full
// heal, or a rain of seven bombs. The first time, a guide pauses the game and points the way.
#include <string>
#include <vector>

#include "engine/core/math.hpp"

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class GameObject;
}

namespace gameplay {

class Player;

class InGameRewards : public engine::Component {
public:
    static constexpr const char* key_guide = "ingame_rewards_guide";
    static constexpr float kGodModeSeconds = 30;
    static constexpr int kBombs = 7;
    static constexpr float kBombSpacing = 1.5f;
    static constexpr float kBombInterval = 0.1f;

    engine::Ref<engine::GameObject> icon;
    engine::Ref<engine::GameObject> btn;
    engine::Ref<engine::GameObject> screen;
    std::string pf_bomb = "Skills/skill_1013";
    std::string eff_heal = "Effects/eff_heal";
    engine::Ref<engine::GameObject> guide;
    float rewardDelay = 5;
    engine::Ref<Player> _player;
    bool _showGuide = false;
    engine::Ref<engine::GameObject> _btnHilight;

    void Show();
    void ShowRewardsScreen();
    void WatchAndGetReward(int re);
    void Close();
    void GetGodMode();
    void GetHeal();
    void GetBombs();
    void ShowButtonHilight(bool b);

    // Where and when (game time) each bomb of the latest rain was dropped.
    struct Drop {
        float time;
        engine::Vector3 position;
    };
    const std::vector<Drop>& lastRain() const { return _lastRain; }

    static void Build(engine::GameObject& root);

protected:
    void OnEnable() override { Show(); }
    void OnDisable() override;

private:
    engine::Routine WaitForBattle();
    engine::Routine ButtonRoutine();
    engine::Routine BombRain();
    void StartButtonRoutine();
    engine::RoutineHandle _button;
    engine::Event<>::Token _gameOver = 0;
    std::vector<Drop> _lastRain;
};

}  // namespace gameplay
