#pragma once
// The test support's arena fixture (a fresh game with physics) for each test, its small arena (a
// ground box on layer 8 with "Ledge" markers at both ends of its top edge) and fighters built from
// the real template with a skill stand-in the test uses by hand.
#include <gtest/gtest.h>

#include "engine/app/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/random.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "engine/io/resources.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/fighter/battle_link.hpp"
#include "game/fighter/fighter_prefab.hpp"
#include "game/fighter/i_damage.hpp"
#include "game/fighter/physics_layers.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_event.hpp"
#include "game/fighter/player_skill_base.hpp"
#include "game/fighter/player_state.hpp"
#include "game/fighter/vibration.hpp"
#include "game/ports/battle_port.hpp"
#include "game/ports/skill_port.hpp"
#include "tests/support/arena.hpp"
#include "tests/support/arena_test.hpp"

// The battle as the fighter sees it, scripted by the test.
using FakeBattle = test_support::ScriptedBattle;

// Stands in for the skill module's component: one slot the test uses by hand.
class FakeSkill : public gameplay::PlayerSkillBase {
public:
    bool selfSkill = false;
    int cooldownStarts = 0;
    int endSkills = 0;
    void StartCooldown() override { ++cooldownStarts; }
    void EndSkill() override {
        ++endSkills;
        isUsing = false;
    }
    bool IsUsingSelfSkill() const override { return isUsing && selfSkill; }
    void Use() {
        isUsing = true;
        event_animationStart.Raise();
    }
};

class FighterEngineTest : public test_support::ArenaTest {
protected:
    FighterEngineTest() : ArenaTest({.dataPrefix = "fighter", .seed = 20240601}) {}
    void SetUp() override {
        test_support::ArenaTest::SetUp();
        AddInput();
        gameplay::SkillPort skills;
        skills.addSkillComponent = [](engine::GameObject& g) { g.AddComponent<FakeSkill>(); };
        gameplay::SkillPort::Install(std::move(skills));
        gameplay::FighterPrefab::Register();
    }

    engine::GameObject& Ground(engine::Vector3 top, engine::Vector3 size, int layer = gameplay::PhysicsLayers::kGround) {
        return test_support::Ground(top, size, layer);
    }
    static engine::GameObject& Ledge(engine::Vector3 at) { return test_support::Ledge(at); }
    // The small test arena: ground from x = -5 to 5 with its top at y = 0, ledges just outside.
    static void Arena() { test_support::SmallArena(); }
    static FakeBattle& Battle(bool playing) { return test_support::MakeBattle(playing); }

    // A level-1 fighter, never critical unless a test says so, released unless `play` is false.
    static gameplay::Player& Fighter(engine::Vector3 at, int id = 0, bool play = true) {
        gameplay::Player& p = test_support::LevelOneFighter(at, id);
        p.state().criticalChance = -1;
        if (play) p.Play();
        return p;
    }
    // Aims along `aim` for `aimFrames` frames, as a drag does, then lets go.
    void AimAndDash(gameplay::Player& p, engine::Vector3 aim, int aimFrames = 1) {
        ASSERT_TRUE(p.StartAiming());
        for (int i = 0; i < aimFrames; ++i) {
            ASSERT_TRUE(p.OnAiming(aim));
            if (i + 1 < aimFrames) Frames(1);
        }
        p.StartDash();
    }
    static FakeSkill& Skill(gameplay::Player& p) { return *p.GetComponent<FakeSkill>(); }
    static engine::Rigidbody& Body(gameplay::Player& p) { return *p.rb(); }
};
