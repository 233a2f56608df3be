#pragma once
// The offer before a battle: watch an advertisement and the next three battles start in god
// mode. It pauses the game while it is open and closes itself when no advertisement is there.
#include "engine/core/component.hpp"

namespace gameplay {

class UI_GodModePopup : public engine::Component {
public:
    static constexpr int kBattles = 3;

    float timeScale = 1;
    bool gotRewards = false;

    void GetReward();
    void NoThanks();
    void SetGodMode();

    static void Build(engine::GameObject& root);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gameplay
