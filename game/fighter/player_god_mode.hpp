#pragma once
// The invulnerability effect a fighter wears for a number of seconds of battle: hits deal nothing,
// outs cost no life, stamina refills fast, and the character glows.
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace gameplay {

class Player;

class PlayerGodMode : public engine::Component {
public:
    float godTimes = 10;  // seconds, counted only while the battle plays

    Player* _player() const;
    void StartGodMode();
    void StopGodMode();

protected:
    void OnEnable() override { StartGodMode(); }
    void OnDisable() override { StopGodMode(); }

private:
    engine::Routine Run();
    engine::RoutineHandle _run;
};

}  // namespace gameplay
