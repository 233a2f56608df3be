#pragma once
// The test support's arena fixture (a fresh game with physics) for each test, with the project's
// skill templates, the small arena (a ground box on layer 8 with "Ledge" markers at both ends of
// its top edge), a scripted battle and fighters built from the real template with the real skill component.
#include <gtest/gtest.h>

#include <cmath>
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
#include "game/progress/skill_info.hpp"
#include "game/progress/skill_manager.hpp"
#include "game/skill/player_skill.hpp"
#include "game/skill/skill.hpp"
#include "game/ports/skill_port.hpp"
#include "game/skill/skill_module.hpp"
#include "game/skill/skill_prefabs.hpp"
#include "game/skill/skill_targets.hpp"
#include "game/skill/skill_template_data.hpp"
#include "tests/support/arena.hpp"
#include "tests/support/arena_test.hpp"
#include "tests/support/log_capture.hpp"

namespace skill_test {

// The battle as fighters and skills see it, scripted by the test; it never grants a final blow.
class TestBattle : public test_support::ScriptedBattle {
public:
    TestBattle() {
        playing = true;
        finalBlowAnswer = false;
    }
};

class SkillEngineTest : public test_support::ArenaTest {
protected:
    SkillEngineTest() : ArenaTest({.dataPrefix = "skill", .seed = 20240601}) {}
    void SetUp() override {
        test_support::ArenaTest::SetUp();
        gameplay::SkillManager::Load();
        gameplay::SkillLibrary::Clear();  // templates come from the skill module, or from the test
        AddInput();
        gameplay::FighterPrefab::Register();
        templates = gameplay::SkillModule::Register();
        gameplay::SkillPort skills;
        skills.addSkillComponent = &gameplay::SkillModule::AddSkillComponent;
        skills.templateReader = &gameplay::SkillModule::ReadTemplate;
        gameplay::SkillPort::Install(std::move(skills));
    }

    // Skill timers run out within the frame they end in, so a span is stepped rounded up.
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s * 60.0f - 1e-3f))); }

    engine::GameObject& Ground(engine::Vector3 top, engine::Vector3 size, int layer = gameplay::PhysicsLayers::kGround) {
        return test_support::Ground(top, size, layer);
    }
    static engine::GameObject& Ledge(engine::Vector3 at) { return test_support::Ledge(at); }
    // Ground from x = -5 to 5 with its top at y = 0, ledges just outside.
    static void Arena() { test_support::SmallArena(); }
    TestBattle& Battle(bool playing = true) {
        auto& b = engine::GameObject::Create("Battle").AddComponent<TestBattle>();
        b.playing = playing;
        gameplay::IBattle::SetCurrent(&b);
        return b;
    }

    // A fighter from the template with attack 10, impact 4, weight 50, stamina 0.5, never critical.
    static gameplay::Player& Fighter(engine::Vector3 at, int id = 0, bool play = true) {
        gameplay::Player& p = test_support::LevelOneFighter(at, id);
        p.state().criticalChance = -1;
        if (play) p.Play();
        return p;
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

    bool Logged(std::string_view part) const { return log.Contains(part); }
    int Warnings() const {
        int n = 0;
        for (const auto& l : log.lines()) n += l.level != engine::LogLevel::Info ? 1 : 0;
        return n;
    }

    int templates = 0;
    test_support::LogCapture log;
};

}  // namespace skill_test
