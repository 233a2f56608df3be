#pragma once
// The test support's arena fixture (a fresh game with physics) for each test, the arena content from assets/Stages, a battle the
// test scripts, fighters from the real template, and hit targets that write down every hit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/random.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/io/resources.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/render_settings.hpp"
#include "game/fighter/battle_link.hpp"
#include "game/fighter/fighter_prefab.hpp"
#include "game/fighter/hurt_box.hpp"
#include "game/fighter/i_damage.hpp"
#include "game/fighter/physics_layers.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_event.hpp"
#include "game/fighter/player_skill_base.hpp"
#include "game/fighter/player_state.hpp"
#include "game/ports/battle_port.hpp"
#include "game/ports/skill_port.hpp"
#include "game/stage/game_stage.hpp"
#include "game/stage/stage_battle.hpp"
#include "game/stage/stage_content.hpp"
#include "game/stage/stage_prefabs.hpp"
#include "game/stage/stage_settings.hpp"
#include "tests/support/arena.hpp"
#include "tests/support/arena_test.hpp"

namespace stage_test {

using engine::GameObject;
using engine::Vector3;

// The battle as the hazards see it, scripted by the test.
class FakeBattle : public engine::Component, public gameplay::IStageBattle {
public:
    bool playing = false;
    std::vector<engine::Ref<gameplay::Player>> fighters;
    bool isPlay() const override { return playing; }
    int playerCount() const override { return static_cast<int>(fighters.size()); }
    gameplay::Player* GetPlayer(int id) const override {
        return id >= 0 && id < playerCount() ? fighters[static_cast<std::size_t>(id)].get() : nullptr;
    }
    gameplay::Player* GetRandomTarget(gameplay::Player*) override {
        if (fighters.empty()) return nullptr;
        return fighters[static_cast<std::size_t>(engine::Random::Range(0, playerCount()))].get();
    }
};

using test_support::NoSkill;

// A hurt box that only writes the hits down.
class RecordingHurtBox : public gameplay::HurtBox {
public:
    struct Hit {
        float time;
        Vector3 dir;
        float dmg, impact;
        bool critical;
        int attacker;
    };
    std::vector<Hit> hits;
    float GotDamage(Vector3 attackDir, float atkPoint, float atkImpact, bool isCritical, int attackerID = -1) override {
        hits.push_back({engine::Time::time(), attackDir, atkPoint, atkImpact, isCritical, attackerID});
        return atkPoint;
    }
};

class StageTest : public test_support::ArenaTest {
protected:
    StageTest() : ArenaTest({.dataPrefix = "stage", .seed = 20240801}) {}
    void SetUp() override {
        test_support::ArenaTest::SetUp();
        gameplay::SkillPort skills;
        skills.addSkillComponent = [](GameObject& g) { g.AddComponent<NoSkill>(); };
        gameplay::SkillPort::Install(std::move(skills));
        gameplay::FighterPrefab::Register();
        gameplay::StageContent::Reload();
        gameplay::StagePrefabs::Register();
        League(1);
    }

    static void League(int league, bool tutorial = false) {
        gameplay::StageSettings::WithoutBattle() = {league, tutorial};
    }

    // The whole arena from its template, built at once.
    gameplay::GameStage& Stage(int testStageType = -1) {
        GameObject* root = engine::Instantiate(gameplay::StagePrefabs::kGameStage);
        EXPECT_NE(root, nullptr);
        auto* stage = root->GetComponent<gameplay::GameStage>();
        stage->_testStageType = testStageType;
        stage->InitStage();
        return *stage;
    }

    FakeBattle& Battle(bool playing) {
        auto& b = GameObject::Create("Battle").AddComponent<FakeBattle>();
        b.playing = playing;
        gameplay::IStageBattle::SetCurrent(&b);
        return b;
    }

    // A static box whose top face is centred at `top`, tagged and layered like the arena's ground,
    // with its origin on that face (hazards placed under it stand on the surface).
    static GameObject& Ground(Vector3 top, Vector3 size) {
        return test_support::Ground(top, size, gameplay::PhysicsLayers::kGround, test_support::GroundOrigin::Top);
    }

    // A floating hit target: a body that neither falls nor moves, with a recording hurt box like a
    // fighter's (a trigger capsule on the hit-volume layer).
    static RecordingHurtBox& Target(const std::string& name, Vector3 feet) {
        auto& body = GameObject::Create(name);
        body.SetLayer(gameplay::PhysicsLayers::kPlayer);
        body.transform().SetPosition(feet);
        auto& rb = body.AddComponent<engine::Rigidbody>();
        rb.SetUseGravity(false);
        auto& cap = body.AddComponent<engine::CapsuleCollider>();
        cap.SetRadius(0.25f);
        cap.SetHeight(1.5f);
        cap.SetCenter(Vector3(0, 0.75f, 0));
        auto& hurt = GameObject::Create("HurtBox", &body.transform());
        hurt.SetLayer(gameplay::PhysicsLayers::kHitVolume);
        auto& hurtCol = hurt.AddComponent<engine::CapsuleCollider>();
        hurtCol.SetRadius(0.35f);
        hurtCol.SetHeight(1.6f);
        hurtCol.SetCenter(Vector3(0, 0.75f, 0));
        hurtCol.SetIsTrigger(true);
        return hurt.AddComponent<RecordingHurtBox>();
    }

    // A fighter from the real template.
    static gameplay::Player& Fighter(Vector3 at, int id = 0) { return test_support::LevelOneFighter(at, id); }
};

}  // namespace stage_test
