#pragma once
// A clean engine with physics for each test, a small arena (a ground box on layer 8 with "Ledge"
// markers at both ends of its top edge) and fighters built from the real template.
#include <gtest/gtest.h>

#include <memory>
#include <string>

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
#include "game/ports/skill_port.hpp"
#include "game/ports/sound_port.hpp"

// The battle as the fighter sees it, scripted by the test.
class FakeBattle : public engine::Component, public gameplay::IBattle {
public:
    bool playing = false;
    bool gameOver = false;
    int finalBlows = 0;
    bool isPlay() const override { return playing; }
    bool isGameOver() const override { return gameOver; }
    bool CheckOutOfStage(const engine::Vector3& p) const override {
        return p.x > 20 || p.x < -20 || p.y > 22 || p.y < -15;
    }
    bool FinalBlow() override {
        ++finalBlows;
        return true;
    }
};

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

class FighterEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::Reset();
        engine::RoutineScheduler::Clear();
        engine::Time::Reset();
        engine::Time::SetTimeScale(1);
        engine::Random::InitState(20240601);
        engine::Input::Reset();
        engine::Prefabs::Clear();
        engine::Resources::SetRoots({SB_ASSETS_DIR});
        app = std::make_unique<engine::Application>(engine::Application::Options{true, 1.0f / 60.0f, 60});
        engine::PhysicsWorld::Instance().Reset();
        app->AddSystem(engine::PhysicsWorld::Instance());
        app->AddSystem(input);
        gameplay::PhysicsLayers::Setup();
        gameplay::player::PlayerEvent::ClearAllEvents();
        gameplay::IDamage::onGotDamage.Clear();
        gameplay::SoundPort::Reset();
        gameplay::IBattle::SetCurrent(nullptr);
        gameplay::SkillPort skills;
        skills.addSkillComponent = [](engine::GameObject& g) { g.AddComponent<FakeSkill>(); };
        gameplay::SkillPort::Install(std::move(skills));
        gameplay::FighterPrefab::Register();
    }
    void TearDown() override {
        engine::SceneManager::Reset();
        engine::RoutineScheduler::Clear();
        engine::PhysicsWorld::Instance().Reset();
        gameplay::player::PlayerEvent::ClearAllEvents();
        gameplay::IDamage::onGotDamage.Clear();
        gameplay::SkillPort::Reset();
        engine::Prefabs::Clear();
        app.reset();
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) app->StepFrame(dt);
    }
    // Steps frames until pred holds (at most maxFrames); returns the frames taken or -1.
    template <class P>
    int FramesUntil(P pred, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return i;
            app->StepFrame(1.0f / 60.0f);
        }
        return pred() ? maxFrames : -1;
    }

    // A static box with its top face centred at `top`.
    engine::GameObject& Ground(engine::Vector3 top, engine::Vector3 size, int layer = gameplay::PhysicsLayers::kGround) {
        auto& g = engine::GameObject::Create("Ground");
        g.SetLayer(layer);
        g.SetTag("Ground");
        g.transform().SetPosition(top - engine::Vector3(0, size.y / 2, 0));
        g.AddComponent<engine::BoxCollider>().SetSize(size);
        return g;
    }
    engine::GameObject& Ledge(engine::Vector3 at) {
        auto& l = engine::GameObject::Create("Ledge");
        l.SetTag("Ledge");
        l.transform().SetPosition(at);
        auto& box = l.AddComponent<engine::BoxCollider>();
        box.SetSize(engine::Vector3(0.2f));
        box.SetIsTrigger(true);
        return l;
    }
    // The small test arena: ground from x = -5 to 5 with its top at y = 0, ledges just outside.
    void Arena() {
        Ground({0, 0, 0}, {10, 2, 4});
        Ledge({-5.3f, 0, 0});
        Ledge({5.3f, 0, 0});
    }

    FakeBattle& Battle(bool playing) {
        auto& b = engine::GameObject::Create("Battle").AddComponent<FakeBattle>();
        b.playing = playing;
        gameplay::IBattle::SetCurrent(&b);
        return b;
    }

    // A fighter from the template, placed, with the level-1 player stats (attack 10, impact 4,
    // weight 50, stamina 0.5), never critical unless a test says so, released.
    gameplay::Player& Fighter(engine::Vector3 at, int id = 0, bool play = true) {
        engine::GameObject* go = engine::Instantiate(gameplay::FighterPrefab::kPlayer, at, engine::kIdentity);
        EXPECT_NE(go, nullptr);
        auto* p = go->GetComponent<gameplay::Player>();
        p->setPlayerID(id);
        p->Init("P" + std::to_string(id));
        gameplay::StatManager::Stats s;
        s.attack = 10;
        s.impact = 4;
        s.weight = 50;
        s.stamina = 0.5f;
        p->SetStats(s);
        p->state().criticalChance = -1;
        if (play) p->Play();
        return *p;
    }
    static FakeSkill& Skill(gameplay::Player& p) { return *p.GetComponent<FakeSkill>(); }
    static engine::Rigidbody& Body(gameplay::Player& p) { return *p.rb(); }

    std::unique_ptr<engine::Application> app;
    engine::InputSystem input;
};
