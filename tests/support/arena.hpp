#pragma once
// The arena a fighter test stands in, built by hand: static ground boxes (tagged and layered like
// the stage's), "Ledge" markers, the small arena most tests use, fighters from the real template
// with plain level-1 stats, and the two stand-ins a fighter needs (a skill component that does
// nothing and a battle the test scripts).
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "game/fighter/battle_link.hpp"
#include "game/fighter/physics_layers.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_skill_base.hpp"

namespace test_support {

// Where a ground box's own position is: the centre of the box, or the middle of its top face
// (so that what is placed under it stands on the surface).
enum class GroundOrigin { Centre, Top };

// A static box with its top face centred at `top`.
engine::GameObject& Ground(engine::Vector3 top, engine::Vector3 size, int layer = gameplay::PhysicsLayers::kGround,
                           GroundOrigin origin = GroundOrigin::Centre);
// A small trigger tagged "Ledge", where fighters catch the edge.
engine::GameObject& Ledge(engine::Vector3 at);
// Ground from x = -5 to 5 with its top at y = 0, ledges just outside both ends.
void SmallArena();

// A fighter from the template, placed, with the level-1 player stats (attack 10, impact 4,
// weight 50, stamina 0.5), not yet released.
gameplay::Player& LevelOneFighter(engine::Vector3 at, int id = 0);

// The skill component every fighter must carry, for tests that use no skills.
class NoSkill : public gameplay::PlayerSkillBase {
public:
    void StartCooldown() override {}
    void EndSkill() override { isUsing = false; }
    bool IsUsingSelfSkill() const override { return false; }
};

// The battle as fighters and skills see it, scripted by the test: playing or not, over or not,
// out of the stage past a fixed box, and a final blow answered as the test says.
class ScriptedBattle : public engine::Component, public gameplay::IBattle {
public:
    bool playing = false;
    bool gameOver = false;
    bool finalBlowAnswer = true;
    int finalBlows = 0;
    bool isPlay() const override { return playing; }
    bool isGameOver() const override { return gameOver; }
    bool CheckOutOfStage(const engine::Vector3& p) const override {
        return p.x > 20 || p.x < -20 || p.y > 22 || p.y < -15;
    }
    bool FinalBlow() override {
        ++finalBlows;
        return finalBlowAnswer;
    }
};

// A scripted battle made current.
ScriptedBattle& MakeBattle(bool playing);

}  // namespace test_support
