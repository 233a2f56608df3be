// The 24 skill templates in the assets: they match the built-in collection, cover every kind of
// skill the machinery offers, and each one can be used in a fight without a complaint.
#include <map>
#include <set>

#include "engine/audio/audio_system.hpp"
#include "engine/audio/null/null_audio_system.hpp"
#include "game/fighter/cooldown.hpp"
#include "game/flow/audio_manager.hpp"
#include "game/skill/skill_frost_spike.hpp"
#include "game/skill/skill_hit_box.hpp"
#include "game/skill/skill_invisible.hpp"
#include "game/skill/skill_move_player.hpp"
#include "game/skill/skill_steel_titan.hpp"
#include "game/skill/skill_trigger.hpp"
#include "game/skill/skill_trigger_on_contact.hpp"
#include "tests/game/skill/skill_test_support.hpp"

using namespace gameplay;
using engine::Vector3;
using skill_test::SkillEngineTest;

namespace {

class SkillTemplatesTest : public SkillEngineTest {};

TEST_F(SkillTemplatesTest, EveryCollectionSkillHasAMatchingTemplate) {
    EXPECT_EQ(templates, 24);
    ASSERT_EQ(SkillManager::totalSkills(), 24);
    for (const SkillInfo& info : SkillManager::skillList()) {
        SCOPED_TRACE(info.id);
        auto t = SkillLibrary::Get(info.id);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->rarity, info.rarity);
        EXPECT_TRUE(engine::Prefabs::Has(SkillInfo::TemplatePath(info.id)));
        EXPECT_EQ(t->name(), info.name);
        // The collection reads the values it shows from the same data.
        EXPECT_FLOAT_EQ(info.attack(), t->damagePoint);
        EXPECT_FLOAT_EQ(info.cooldown(), t->cooldownTimes);
        ASSERT_TRUE(t->skillAnimation);
        float fire = t->skillAnimation->EventTime(SkillClip::kFire);
        float end = t->skillAnimation->EventTime(SkillClip::kEnd);
        EXPECT_GE(fire, 0);
        EXPECT_GT(end, fire);
        EXPECT_LE(end, t->skillAnimation->length);
    }
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(SkillTemplatesTest, TheTemplatesCoverEveryKindOfSkill) {
    std::set<SkillType> types;
    std::set<Skill::ImpactDirection> directions;
    std::map<std::string, int> kinds;
    for (int id : SkillLibrary::ListIds()) {
        engine::GameObject* g = engine::Instantiate(SkillInfo::TemplatePath(id), Vector3(0, 50, 0), engine::kIdentity);
        ASSERT_NE(g, nullptr);
        Skill* s = g->GetComponent<Skill>();
        ASSERT_NE(s, nullptr);
        types.insert(s->skillType);
        if (s->hitBox) directions.insert(s->_impactDirection);
        if (s->hitBox && s->_speed > 0) ++kinds["projectile"];
        if (s->skillType == SkillType::Self && s->_isMultipleHits) ++kinds["aura"];
        if (g->GetComponent<SkillMovePlayer>()) ++kinds["charge"];
        if (g->GetComponent<skill::SkillTrigger>()) ++kinds["delayed blast"];
        if (g->GetComponent<SkillTriggerOnContact>()) ++kinds["mine"];
        if (!s->skillProp.empty()) ++kinds["prop"];
        if (g->GetComponent<Skill_FrostSpike>()) kinds["frost spike"] = id;
        if (g->GetComponentInChildren<Skill_Invisible>()) kinds["invisible"] = id;
        if (g->GetComponentInChildren<Skill_SteelTitan>()) kinds["steel titan"] = id;
        engine::Destroy(g);
    }
    Frames(1);
    EXPECT_EQ(types.size(), 4u);
    // Straight-down throws are the machinery's (the skill object tests cover them); no skill's
    // description asks for one, since on the floor a downward throw cannot knock anyone out.
    EXPECT_EQ(directions, (std::set<Skill::ImpactDirection>{Skill::ImpactDirection::Facing, Skill::ImpactDirection::Center,
                                                             Skill::ImpactDirection::Up}));
    for (const char* k : {"projectile", "aura", "charge", "delayed blast", "mine", "prop"}) EXPECT_GT(kinds[k], 0) << k;
    EXPECT_EQ(kinds["frost spike"], 1006);
    EXPECT_EQ(kinds["invisible"], 1017);
    EXPECT_EQ(kinds["steel titan"], 1011);
}

// Each skill used by a fighter in a small fight with a rival in reach: it starts, fires, ends and
// sounds, and nothing in the template is missing or malformed (no warning or error line: a sound
// name the bank does not know would say so).
TEST_F(SkillTemplatesTest, EachSkillIsUsedInAFightWithoutAComplaint) {
    engine::NullAudioSystem audio;
    engine::AudioSystem::Set(&audio);
    engine::GameObject::Create("AudioManager").AddComponent<AudioManager>();
    ASSERT_NE(AudioManager::Instance, nullptr);
    Arena();
    Battle();
    for (int id : SkillLibrary::ListIds()) {
        SCOPED_TRACE(id);
        Player& a = Fighter({-1.5f, 0.05f, 0}, 0, false);
        Player& b = Fighter({1.5f, 0.05f, 0}, 1);
        Skills(a).SetSlot(0, SkillLibrary::Get(id), 3);
        a.Play();
        Frames(10);
        Skills(a).GetCooldown(0)->FinishCooldown();
        audio.ClearPlays();
        ASSERT_TRUE(Skills(a).UseSkill(0));
        ASSERT_GE(FramesUntil([&] { return !Skills(a).isUsing; }, 180), 0);
        ASSERT_NE(Skills(a).lastFired(), nullptr);
        std::string sound = Skills(a).lastFired()->GetComponent<Skill>()->sfx_Start;
        bool played = false;
        for (const auto& p : audio.plays()) played |= p.clipName() == sound;
        EXPECT_TRUE(played) << sound;
        // Until every skill object of this use is gone, so none reaches the next pair of fighters.
        FramesUntil([] { return engine::GameObject::FindObjectOfType<Skill>() == nullptr; }, 900);
        engine::Destroy(&a.gameObject());
        engine::Destroy(&b.gameObject());
        Frames(2);
    }
    for (const auto& l : log.lines())
        if (l.level != engine::LogLevel::Info) ADD_FAILURE() << l.text;
    engine::SceneManager::Reset();
    engine::AudioSystem::Set(nullptr);
}

TEST_F(SkillTemplatesTest, EverySkillHasAnIconDrawing) {
    for (int id : SkillLibrary::ListIds()) {
        auto svg = engine::Resources::Locate(SkillInfo::IconPath(id), ".svg");
        ASSERT_TRUE(svg) << id;
        auto text = engine::Resources::LoadText(SkillInfo::IconPath(id) + ".svg");
        ASSERT_TRUE(text);
        EXPECT_NE(text->find("<svg"), std::string::npos);
        EXPECT_NE(text->find("viewBox=\"0 0 128 128\""), std::string::npos);
    }
}

TEST_F(SkillTemplatesTest, BadTemplateDataIsReportedAndFallsBack) {
    EXPECT_EQ(SkillTemplateData::FromJson(std::make_shared<const nlohmann::json>(nlohmann::json::array()), "Skills/skill_9300"),
              nullptr);
    EXPECT_EQ(SkillTemplateData::FromJson(nullptr, "Skills/skill_9301"), nullptr);
    EXPECT_EQ(SkillLibrary::Get(9302), nullptr) << "no such file";
    int before = Warnings();
    nlohmann::json odd = {{"Skill", {{"skillType", "Sideways"}, {"_lifeTime", "long"}, {"rarity", 0},
                                     {"skillAnimation", {{"length", -3}}}, {"_impactDirection", 9}}},
                          {"SkillHitBox", {{"shape", "star"}}}};
    auto t = TestTemplate(9303, odd);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->skillType, SkillType::Closed);
    EXPECT_EQ(t->rarity, 1);
    EXPECT_FLOAT_EQ(t->skillAnimation->length, 0.6f);
    engine::GameObject* g = engine::Instantiate(t->path, Vector3(0, 5, 0), engine::kIdentity);
    ASSERT_NE(g, nullptr);
    Skill* s = g->GetComponent<Skill>();
    EXPECT_FLOAT_EQ(s->_lifeTime, 1) << "a wrong type keeps the default";
    EXPECT_EQ(s->_impactDirection, Skill::ImpactDirection::Facing);
    EXPECT_NE(s->hitBox, nullptr) << "an unknown shape falls back to a sphere";
    EXPECT_GE(Warnings() - before, 5);
}

}  // namespace
