// The fighter's look and the lobby's practice target: colours, blinking, glow, hit effects, head
// items, the practice dummy and the shield.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/sphere_collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/fighter/dummy_prefab.hpp"
#include "game/fighter/head_item.hpp"
#include "game/fighter/hurt_box.hpp"
#include "game/fighter/player_character.hpp"
#include "game/fighter/player_dummy.hpp"
#include "game/fighter/player_effect.hpp"
#include "game/fighter/player_equipment.hpp"
#include "game/fighter/player_shield.hpp"
#include "game/fighter/player_utils.hpp"
#include "game/progress/stat_manager.hpp"
#include "tests/game/fighter/fighter_test_support.hpp"

using namespace gameplay;
using engine::Vector3;
using engine::Vector4;

namespace {

// Adds nothing to the base fixture, so each test sets up only what it needs. Tests of pure looks
// drop the fighter at y = 5 with no ground at all, while the ones that need a standing fighter
// build their own ground box first and let it settle for 40 frames.
class PresentationTest : public FighterEngineTest {};

TEST_F(PresentationTest, ColourFallsBackToTheMaterialUntilSet) {
    Player& p = Fighter({0, 5, 0});
    PlayerCharacter& c = *p.playerCharacter;
    Frames(1);
    EXPECT_EQ(c.color(), Vector4(1)) << "never set: the material's white";
    // Written straight to the field, past SetColor, to show that the fallback is decided when the
    // colour is read: a black field still yields the material's white.
    p.color = {0, 0, 0, 1};
    EXPECT_EQ(c.color(), Vector4(1)) << "plain black counts as unset";
    p.SetColor({0.2f, 0.6f, 1, 1});
    EXPECT_EQ(c.color(), Vector4(0.2f, 0.6f, 1, 1));
    // SetColor must reach the material as well as the value the character reports, so the colour
    // is also read back from the material.
    EXPECT_EQ(c.GetMaterialsColor(), Vector4(0.2f, 0.6f, 1, 1));
    // Every limb shows it: they share one material per fighter.
    int limbs = 0;
    // Sharing is checked by material identity, not by equal colour. Renderers with a material of
    // their own are skipped, hence a lower bound instead of an exact count.
    for (auto* r : c.GetComponentsInChildren<engine::MeshRenderer>())
        if (r->sharedMaterial(0) == c.m_renderer()->sharedMaterial(0)) ++limbs;
    EXPECT_GE(limbs, 6);
    Player& q = Fighter({3, 5, 0}, 1);
    EXPECT_NE(q.playerCharacter->m_renderer()->sharedMaterial(0), c.m_renderer()->sharedMaterial(0))
        << "another fighter keeps its own colour";
}

// Two seconds at 60 frames per second are 120 frames, and one toggle every two frames makes 60.
// The test runs 132 frames in all, so the blink is over when the count and the final alpha are
// read; one toggle of slack covers where the last one falls.
TEST_F(PresentationTest, BlinkingTogglesEveryTwoFramesAndEndsOpaque) {
    Player& p = Fighter({0, 5, 0});
    PlayerCharacter& c = *p.playerCharacter;
    Frames(1);
    c.StartBlinking(2);
    // Fetches the material again on each call, so every check sees the alpha of that moment.
    auto alpha = [&] { return c.m_renderer()->sharedMaterial(0)->GetFloat("_Alpha"); };
    EXPECT_FLOAT_EQ(alpha(), 0.25f) << "faded first";
    Frames(2);
    EXPECT_FLOAT_EQ(alpha(), 1);
    Frames(130);
    EXPECT_NEAR(c.blinkToggles(), 60, 1);
    EXPECT_FLOAT_EQ(alpha(), 1);
    c.SetGlow(true);
    EXPECT_EQ(c.m_renderer()->sharedMaterial(0)->GetInt("_Glow"), 1);
}

TEST_F(PresentationTest, RespawnBlinksForTheProtectionWindow) {
    Player& p = Fighter({0, 5, 0});
    Frames(1);
    int respawns = 0;
    player::PlayerEvent::OnRespawn.Add([&] { ++respawns; });
    p.OnOut();
    // An out fighter is parked far from the field until it respawns.
    EXPECT_EQ(p.transform().position(), Vector3(100, 100, 100));
    EXPECT_EQ(p.state().lifes(), 2);
    p.OnRespawn();
    EXPECT_EQ(respawns, 1);
    EXPECT_TRUE(p.state().isRespawnInvis);
    EXPECT_FALSE(p.IsOut);
    // 125 frames are about 2.08 s, just past the two-second window, so both the protection flag
    // and the blinking must have ended by themselves.
    Frames(125);
    EXPECT_FALSE(p.state().isRespawnInvis);
    EXPECT_FLOAT_EQ(p.playerCharacter->m_renderer()->sharedMaterial(0)->GetFloat("_Alpha"), 1);
}

// Lives start at three. Each case is closed with OnRespawn because a second out is ignored while
// the fighter is still out; without it the next case would pass for the wrong reason.
TEST_F(PresentationTest, OutsDuringGameOverOrGodModeCostNoLifeAndLivesStopAtZero) {
    FakeBattle& battle = Battle(true);
    Player& p = Fighter({0, 5, 0});
    Frames(1);
    battle.gameOver = true;
    p.OnOut();
    EXPECT_EQ(p.state().lifes(), 3);
    p.OnRespawn();
    battle.gameOver = false;
    p.state().isGod = true;
    p.OnOut();
    EXPECT_EQ(p.state().lifes(), 3);
    p.OnOut();  // already out: ignored
    p.OnRespawn();
    // God mode has to be off before the loop, or its outs would cost nothing and the count would
    // stay at three.
    p.state().isGod = false;
    for (int i = 0; i < 3; ++i) {
        p.OnOut();
        // The respawn is skipped after the third out, so the checks below see the fighter as its
        // last lost life left it.
        if (p.state().lifes() > 0) p.OnRespawn();
    }
    EXPECT_EQ(p.state().lifes(), 0);
    EXPECT_FALSE(p.gameObject().activeSelf()) << "no life left: the fighter is switched off";
}

TEST_F(PresentationTest, StrongHitAfterALongChargeCriticalDoubleSize) {
    Player& p = Fighter({0, 5, 0});
    Frames(2);
    PlayerEffect& e = *p.playerEffect();
    ASSERT_NE(e.hitEffect(), nullptr);
    ASSERT_NE(e.strongHitEffect(), nullptr);
    // The charge alone picks the effect here: 0.85 shows the strong one, 0.5 further down the
    // ordinary one. The event is raised by hand with the hit point, so no target or real dash is
    // needed.
    p.state().exChargTimes = 0.85f;
    p.event_AttackHitTarget.Raise({1, 2, 0});
    EXPECT_TRUE(e.strongHitEffect()->activeSelf());
    EXPECT_FALSE(e.hitEffect()->activeSelf());
    EXPECT_EQ(e.strongHitEffect()->transform().position(), Vector3(1, 2, 0));

    p.state().exChargTimes = 0.5f;
    p.state().attackInfo.isCritical = true;
    p.event_AttackHitTarget.Raise({0, 0, 0});
    EXPECT_TRUE(e.hitEffect()->activeSelf());
    EXPECT_EQ(e.hitEffect()->transform().localScale(), Vector3(2));
    p.state().attackInfo.isCritical = false;
    // The effect object is reused between hits, so an ordinary hit has to put the scale back to 1
    // after a critical one doubled it.
    p.event_AttackHitTarget.Raise({0, 0, 0});
    EXPECT_EQ(e.hitEffect()->transform().localScale(), Vector3(1));
}

// Worn items stay as children of the head mount and are only switched on and off. Child indices
// therefore follow the order of first wearing: 0 is item 1005, 1 is item 1006 and 2 is the unknown
// item 4242.
TEST_F(PresentationTest, HeadItemAlreadyWornIsReused) {
    Player& p = Fighter({0, 5, 0});
    PlayerEquipment& eq = *p.playerEquipment();
    auto item = std::make_shared<Equipment>();
    item->id = 1005;
    item->_skill = 1003;
    eq.SetHeadEqm(item);
    engine::Transform* mount = p.playerCharacter->eqm_head;
    ASSERT_EQ(mount->childCount(), 1);
    EXPECT_EQ(mount->GetChild(0)->gameObject().name(), "1003") << "named with its skill id";
    auto other = std::make_shared<Equipment>();
    other->id = 1006;
    eq.SetHeadEqm(other);
    EXPECT_EQ(mount->childCount(), 2);
    EXPECT_FALSE(mount->GetChild(0)->gameObject().activeSelf());
    eq.SetHeadEqm(item);
    EXPECT_EQ(mount->childCount(), 2) << "the first item is shown again, not copied";
    EXPECT_TRUE(mount->GetChild(0)->gameObject().activeSelf());
    EXPECT_FALSE(mount->GetChild(1)->gameObject().activeSelf());
    // Taking the item off clears the slot but keeps the object, hidden, under the mount. That is
    // why the renderer count below has to include inactive children.
    eq.RemoveEqm(Equipment::Parts::Head);
    EXPECT_FALSE(mount->GetChild(0)->gameObject().activeSelf());
    EXPECT_EQ(eq.head, nullptr);

    // The look comes from the item's data; an item without one wears a plain band.
    EXPECT_GE(mount->GetChild(0)->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true).size(), 3u);
    auto unknown = std::make_shared<Equipment>();
    unknown->id = 4242;
    eq.SetHeadEqm(unknown);
    EXPECT_EQ(mount->GetChild(2)->gameObject().GetComponentsInChildren<engine::MeshRenderer>().size(), 1u);
}

// The blow power comes from the damage taken so far, not from the single hit: five hits of 10 add
// up to 50, the first argument of the expected value. The ten frames between hits are far too
// short for the dummy to forget.
TEST_F(PresentationTest, DummySwingsHarderEachHitAndForgetsAfterTwoSeconds) {
    // Training stats are static and outlive a test, so they are reset both before use and at the
    // end.
    StatManager::ResetState();
    DummyPrefab::Register();
    auto* dummyObj = engine::Instantiate(DummyPrefab::kPath, Vector3(4, 0, 0), engine::kIdentity);
    auto& dummy = *dummyObj->GetComponent<PlayerDummy>();
    auto& hurt = *dummyObj->GetComponentInChildren<HurtBox>();
    auto& body = *dummyObj->GetComponent<engine::Rigidbody>();
    Frames(1);
    EXPECT_EQ(dummy.weight(), 250);
    std::vector<float> seen;
    IDamage::onGotDamage.Add([&](Vector3, float d, bool) { seen.push_back(d); });
    float lastPow = 0;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(hurt.GotDamage({1, 0, 0}, 10, 4, false, 0), 10) << "the dummy takes every hit in full";
        EXPECT_GT(dummy.blowPow, lastPow);
        lastPow = dummy.blowPow;
        Frames(10);
    }
    EXPECT_NEAR(dummy.blowPow, PlayerUtils::CalBlowAwayPower(50, 4, 250), 1e-5f);
    EXPECT_EQ(seen.size(), 5u);
    // Upright, the up vector is (0, 1, 0), so its x part measures the lean caused by hits along x,
    // whichever way the dummy happens to be swinging.
    EXPECT_GT(std::fabs(dummyObj->transform().up().x), 0.05f) << "it swings";
    // About 2.1 s without a hit: long enough for the damage total to be cleared and the swing to
    // die down.
    Frames(125);
    EXPECT_EQ(dummy._totalDmgTaken, 0);
    EXPECT_LT(std::fabs(dummyObj->transform().up().x), 0.05f) << "and springs back upright";
    EXPECT_LT(std::fabs(body.angularVelocity().z), 0.2f);

    dummy.isTraining = true;
    // Each hit of 10 is worth 1.5 EXP, so 66 hits would stop at 99 and the 67th carries the total
    // past 100. All land within one frame, as the dummy takes every hit in full.
    for (int i = 0; i < 67; ++i) hurt.GotDamage({1, 0, 0}, 10, 4, false, 0);  // 100.5 EXP
    EXPECT_EQ(StatManager::trainingStat_ATK(), 1);
    EXPECT_TRUE(dummy._iconAtkUp->activeSelf()) << "the rising icon shows the new point";
    StatManager::ResetState();
}

TEST_F(PresentationTest, DummyTrainsDefenceFromTheLobbyFightersDashes) {
    StatManager::ResetState();
    DummyPrefab::Register();
    Ground({0, 0, 0}, {10, 2, 4});
    Player& p = Fighter({-2, 0.05f, 0}, 0);
    auto* dummyObj = engine::Instantiate(DummyPrefab::kPath, Vector3(4, 0, 0), engine::kIdentity);
    auto& dummy = *dummyObj->GetComponent<PlayerDummy>();
    Frames(40);
    ASSERT_EQ(dummy.trainingPlayer.get(), &p) << "found as the active fighter 0";
    dummy.isTraining = true;
    Vector3 start = p.transform().position();
    float dashed = -1;
    // Measures the distance really covered, at the moment the dash ends, because the fighter keeps
    // moving afterwards and the EXP is checked against that length.
    p.event_DashEnd.Add([&] { dashed = engine::Distance(start, p.transform().position()); });
    ASSERT_TRUE(p.StartAiming());
    // An aim of length 1, so full strength, pointing up and to the left: off the ground and away
    // from the dummy at x = 4. The EXP comes from dashing, not from hitting it.
    p.OnAiming({-0.6f, 0.8f, 0});
    p.StartDash();
    Frames(20);
    ASSERT_GT(dashed, 2) << "a full dash of 0.2 s at 18 units per second";
    // Defence EXP is 0.4 per unit dashed; the ideal 3.6 units would give 1.44.
    EXPECT_NEAR(StatManager::trainingEXP_DEF(), 0.4f * dashed, 1e-4f);
    StatManager::ResetState();
}

// The sphere's scale shows the strength left. It loses about 1 per second from 2, so it is near 1
// after 60 frames and breaks within the three frames after the 120th.
TEST_F(PresentationTest, ShieldDrainsFromScaleTwoInJustOverTwoSeconds) {
    auto& obj = engine::GameObject::Create("Shield");
    auto& sphere = engine::CreatePrimitive(engine::PrimitiveType::Sphere, "Sphere", &obj.transform());
    auto& shield = obj.AddComponent<PlayerShield>();
    shield._shieldSphere = &sphere.transform();
    shield.Inactive();
    shield.Active();
    EXPECT_TRUE(shield.IsShielding());
    EXPECT_EQ(sphere.transform().localScale(), Vector3(2));
    int breaks = 0;
    shield.OnShieldBreak.Add([&] { ++breaks; });
    Frames(60);
    EXPECT_NEAR(sphere.transform().localScale().x, 1, 0.05f);
    Frames(60);
    EXPECT_EQ(breaks, 0) << "2 s exactly still holds a little";
    Frames(3);
    EXPECT_EQ(breaks, 1);
    // Breaking also switches the shield off, both its flag and its whole object, with no call to
    // Inactive.
    EXPECT_FALSE(shield.IsActive);
    EXPECT_FALSE(obj.activeSelf());
}

}  // namespace

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/io/resources.hpp"
#include "game/fighter/player_animation_event.hpp"
#include "game/fighter/stick_figure_anim.hpp"

namespace {

TEST_F(PresentationTest, AnimatorFollowsTheFighterAndTheSkillClipFiresItsEvents) {
    int boneWarnings = 0;
    // Listens from before the fighter is built, so that complaints made while the clips are bound
    // count too. Any log line containing "anim" is counted, not just those about bones.
    auto token = engine::Log::onLine().Add([&](engine::LogLevel, std::string_view line) {
        if (line.find("anim") != std::string_view::npos) ++boneWarnings;
    });
    Ground({0, 0, 0}, {10, 2, 4});
    Player& p = Fighter({0, 0.05f, 0});
    Frames(40);
    engine::Animator* anim = StickFigureAnim::Find(p.playerCharacter->gameObject());
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(anim->controller(), nullptr) << "the fighter's controller loads from assets/anim";
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_EQ(p.playerCharacter->attackAnimations.size(), 3u);

    // The default skill clip: fire, then end, through the animation-event relay.
    std::vector<std::string> events;
    auto* relay = p.playerCharacter->pAnimEvents.get();
    relay->OnSkillFired.Add([&] { events.push_back("fire"); });
    relay->OnSkillEnded.Add([&] { events.push_back("end"); });
    p.playerCharacter->PlaySkill(nullptr);
    Frames(1);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Skill"));
    // One second covers the whole clip. Comparing the full list also proves the order and that
    // neither event fires twice.
    Frames(60);
    EXPECT_EQ(events, (std::vector<std::string>{"fire", "end"}));

    // A knock plays "Knock", frozen while the hit stop lasts.
    p.GotDamage({1, 0, 0}, 10, 4, false, 1);
    // Checked with no frame in between: the hit itself switches the state and stops the animator.
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Knock"));
    EXPECT_EQ(anim->speed(), 0);
    FramesUntil([&] { return !p.IsHitStop(); }, 30);
    EXPECT_EQ(anim->speed(), 1);
    FramesUntil([&] { return !p.IsKnocked(); }, 200);
    // Leaves time for the figure to go from the end of the knock back to idle. The dash below also
    // needs the knock to be over, since a knocked fighter refuses to aim.
    Frames(20);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Idle"));

    ASSERT_TRUE(p.StartAiming());
    p.OnAiming({1, 0, 0});
    p.StartDash();
    Frames(1);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("OnDashing"));
    engine::Log::onLine().Remove(token);
    EXPECT_EQ(boneWarnings, 0) << "every clip's bones exist on the figure";
}

// Fighters share the controller made from the assets' JSON, and one built after the assets were
// read anew gets a controller made from what they hold now, not the one made before.
TEST_F(PresentationTest, FightersShareTheControllerOfTheAssetsAsLastRead) {
    Ground({0, 0, 0}, {10, 2, 4});
    Player& a = Fighter({-2, 0.05f, 0});
    Player& b = Fighter({2, 0.05f, 0});
    const auto* first = StickFigureAnim::Find(a.playerCharacter->gameObject())->controller();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(StickFigureAnim::Find(b.playerCharacter->gameObject())->controller(), first);
    // Forces the next fighter to read the assets again; without this it would share the first
    // controller like the two before it.
    engine::Resources::ClearCache();
    Player& c = Fighter({0, 0.05f, 0});
    const auto* again = StickFigureAnim::Find(c.playerCharacter->gameObject())->controller();
    ASSERT_NE(again, nullptr);
    // Comparing addresses is sound because the first two fighters still use the old controller, so
    // the new one cannot take its place in memory.
    EXPECT_NE(again, first);
    EXPECT_EQ(StickFigureAnim::Find(a.playerCharacter->gameObject())->controller(), first) << "built fighters keep theirs";
}

}  // namespace
