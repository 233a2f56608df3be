#pragma once
// A clean engine with physics for each test, the project's assets and skill templates, a small
// arena (a ground box on layer 8 with "Ledge" markers at both ends of its top edge), a scripted
// battle and fighters built from the real template with the real skill component.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/random.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/prefs.hpp"
#include "engine/io/resources.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/fighter/battle_link.hpp"
#include "game/fighter/fighter_prefab.hpp"
#include "game/fighter/i_damage.hpp"
#include "game/fighter/physics_layers.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_event.hpp"
#include "game/fighter/player_state.hpp"
#include "game/fighter/vibration.hpp"
#include "game/ports/skill_port.hpp"
#include "game/ports/sound_port.hpp"
#include "game/progress/skill_info.hpp"
#include "game/progress/skill_manager.hpp"
#include "game/skill/player_skill.hpp"
#include "game/skill/skill.hpp"
#include "game/skill/skill_module.hpp"
#include "game/skill/skill_prefabs.hpp"
#include "game/skill/skill_targets.hpp"
#include "game/skill/skill_template_data.hpp"

namespace skill_test {

// The battle as fighters and skills see it, scripted by the test.
class TestBattle : public engine::Component, public gameplay::IBattle {
public:
    bool playing = true;
    bool gameOver = false;
    bool isPlay() const override { return playing; }
    bool isGameOver() const override { return gameOver; }
    bool CheckOutOfStage(const engine::Vector3& p) const override {
        return p.x > 20 || p.x < -20 || p.y > 22 || p.y < -15;
    }
    bool FinalBlow() override { return false; }
};

struct LogLine {
    engine::LogLevel level;
    std::string text;
};

class SkillEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::Reset();
        engine::RoutineScheduler::Clear();
        engine::Time::Reset();
        engine::Time::SetTimeScale(1);
        engine::Random::InitState(20240601);
        engine::Input::Reset();
        engine::Prefabs::Clear();
        engine::Prefs::Use(nullptr);
        engine::Resources::SetRoots({SB_ASSETS_DIR});
        engine::Resources::ClearCache();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        _dir = std::filesystem::temp_directory_path() / ("sb_skill_" + name);
        std::filesystem::remove_all(_dir);
        engine::DataFolder::Set(_dir);
        gameplay::SkillManager::ResetState();
        gameplay::SkillManager::Load();
        gameplay::SkillLibrary::Clear();

        app = std::make_unique<engine::Application>(engine::Application::Options{true, 1.0f / 60.0f, 60});
        engine::PhysicsWorld::Instance().Reset();
        app->AddSystem(engine::PhysicsWorld::Instance());
        app->AddSystem(input);
        gameplay::PhysicsLayers::Setup();
        gameplay::player::PlayerEvent::ClearAllEvents();
        gameplay::IDamage::onGotDamage.Clear();
        gameplay::SoundPort::Reset();
        gameplay::IBattle::SetCurrent(nullptr);
        gameplay::SkillPort::Reset();
        gameplay::PlayerSkill::driveClipEvents = true;
        gameplay::FighterPrefab::Register();
        templates = gameplay::SkillModule::Register();
        gameplay::SkillPort skills;
        skills.addSkillComponent = &gameplay::SkillModule::AddSkillComponent;
        skills.templateReader = &gameplay::SkillModule::ReadTemplate;
        gameplay::SkillPort::Install(std::move(skills));
        _logToken = engine::Log::onLine().Add(
            [this](engine::LogLevel level, std::string_view text) { lines.push_back({level, std::string(text)}); });
    }
    void TearDown() override {
        engine::Log::onLine().Remove(_logToken);
        engine::SceneManager::Reset();
        engine::RoutineScheduler::Clear();
        engine::PhysicsWorld::Instance().Reset();
        gameplay::player::PlayerEvent::ClearAllEvents();
        gameplay::IDamage::onGotDamage.Clear();
        gameplay::IBattle::SetCurrent(nullptr);
        gameplay::SkillPort::Reset();
        gameplay::SkillLibrary::Clear();
        engine::Prefabs::Clear();
        app.reset();
        engine::DataFolder::Reset();
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }

    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) app->StepFrame(dt);
    }
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s * 60.0f - 1e-3f))); }
    // Steps frames until pred holds (at most maxFrames); returns the frames taken or -1.
    template <class P>
    int FramesUntil(P pred, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return i;
            app->StepFrame(1.0f / 60.0f);
        }
        return pred() ? maxFrames : -1;
    }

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
    // Ground from x = -5 to 5 with its top at y = 0, ledges just outside.
    void Arena() {
        Ground({0, 0, 0}, {10, 2, 4});
        Ledge({-5.3f, 0, 0});
        Ledge({5.3f, 0, 0});
    }
    TestBattle& Battle(bool playing = true) {
        auto& b = engine::GameObject::Create("Battle").AddComponent<TestBattle>();
        b.playing = playing;
        gameplay::IBattle::SetCurrent(&b);
        return b;
    }

    // A fighter from the template with attack 10, impact 4, weight 50, stamina 0.5, never critical.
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
    static gameplay::PlayerSkill& Skills(gameplay::Player& p) { return *p.GetComponent<gameplay::PlayerSkill>(); }
    static engine::Rigidbody& Body(gameplay::Player& p) { return *p.rb(); }

    // A template written by the test, registered under "Skills/skill_<id>" like the assets' ones.
    std::shared_ptr<const gameplay::SkillTemplateData> TestTemplate(int id, nlohmann::json j) {
        j["Skill"]["_id"] = id;
        auto data = gameplay::SkillTemplateData::FromJson(std::make_shared<const nlohmann::json>(std::move(j)),
                                                          "Skills/skill_" + std::to_string(id));
        gameplay::SkillLibrary::Put(data);
        gameplay::SkillPrefabs::Register(id);
        return data;
    }
    // Makes a skill object of `data` for `owner` at `at` facing `dir`, as a fire event does.
    gameplay::Skill& Spawn(const gameplay::SkillTemplateData& data, gameplay::Player* owner, engine::Vector3 at,
                           engine::Vector3 dir = {1, 0, 0}, int level = 1) {
        engine::GameObject* go = engine::Instantiate(data.path, at, engine::LookRotation(dir));
        EXPECT_NE(go, nullptr);
        auto* s = go->GetComponent<gameplay::Skill>();
        s->SetOwner(owner);
        s->skillLevel = level;
        return *s;
    }

    bool Logged(std::string_view part) const {
        for (const auto& l : lines)
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }
    int Warnings() const {
        int n = 0;
        for (const auto& l : lines) n += l.level != engine::LogLevel::Info ? 1 : 0;
        return n;
    }

    std::unique_ptr<engine::Application> app;
    engine::InputSystem input;
    int templates = 0;
    std::vector<LogLine> lines;

private:
    std::filesystem::path _dir;
    engine::Event<engine::LogLevel, std::string_view>::Token _logToken = 0;
};

}  // namespace skill_test
