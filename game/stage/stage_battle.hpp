#pragma once
// The battle as the arena and its hazards see it: whether the fighters are released, the fighter
// list, a random target, and the league and tutorial flag. The battle controller implements this
// and publishes itself as soon as it is created (before the stage builds, so the arena and the
// hazards find it when they start); without one the hazards run their cycles at once.
#include "engine/core/routine.hpp"
#include "game/stage/stage_settings.hpp"

namespace gameplay {

class Player;

class IStageBattle {
public:
    virtual ~IStageBattle() = default;
    virtual bool isPlay() const = 0;
    virtual int playerCount() const = 0;
    // The fighter at this position of the battle's list; null for a position out of range.
    virtual Player* GetPlayer(int id) const = 0;
    // Without excludePlayer: any fighter of the list.
    virtual Player* GetRandomTarget(Player* excludePlayer) = 0;
    // The league and tutorial flag the arena is built and its hazards hit for.
    virtual StageSettings stageSettings() const { return StageSettings::WithoutBattle(); }

    // The live battle, or null. The implementer must be an engine object (a component), so the
    // link reads as null once it is destroyed.
    static IStageBattle* Current();
    static void SetCurrent(IStageBattle* battle);
};

// Every hazard waits with this: returns at once without a battle controller, else once a frame
// looks whether the battle runs (or the controller went away).
engine::Routine WaitForBattle();

}  // namespace gameplay
