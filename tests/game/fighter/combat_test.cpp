// Hits between fighters on the test arena: damage, knockback, hit stop, clashes, protections,
// blow-outs and combos.
#include <gtest/gtest.h>

#include <vector>

#include "game/fighter/cooldown.hpp"
#include "game/fighter/player_attack_area.hpp"
#include "tests/game/fighter/fighter_test_support.hpp"

using namespace gameplay;
using engine::Vector3;
using player::PlayerEvent;

namespace {

// Checks what a hit does, either by calling GotDamage with chosen numbers or by letting one
// fighter run into another. SetUp builds the arena and subscribes to the crash, hit and knock
// events, which collect in the fixture. Pair places a on the left with id 0 and b on the right
// with id 1. The dash tests then set state, aim and dash, run frames until an event arrives, and
// read the fighters' state and velocity. The ASSERT_GE checks around FramesUntil turn a contact
// that never came into a failure instead of letting the later checks read stale values.
class CombatTest : public FighterEngineTest {
protected:
    void SetUp() override {
        FighterEngineTest::SetUp();
        Arena();
        PlayerEvent::AttackCrash.Add([this] { ++crashes; });
        PlayerEvent::AttackHit.Add([this](float d, bool) { hits.push_back(d); });
        PlayerEvent::OnKnocked.Add([this](float t) { knocks.push_back(t); });
    }
    // Two fighters on the ground 3 units apart, both looking away from each other so neither
    // bumps the other with an idle attack, settled past the start-up cooldowns.
    void Pair() {
        a = &Fighter({-1.5f, 0.05f, 0}, 0);
        b = &Fighter({1.5f, 0.05f, 0}, 1);
        a->SetFaceDirection({-1, 0, 0});
        b->SetFaceDirection({1, 0, 0});
        // At 60 frames a second this is about 0.67 s, longer than the 0.5 s idle-attack cooldown
        // that starts with play.
        Frames(40);
    }
    // Null until Pair or the test itself creates the fighters; calling Pair again points them at a
    // new couple.
    Player* a = nullptr;
    Player* b = nullptr;
    int crashes = 0;
    std::vector<float> hits;
    std::vector<float> knocks;
};

TEST_F(CombatTest, WorkedKnockbackThroughGotDamage) {
    Pair();
    // First 10-damage hit on weight 50 with impact 4.
    float dealt = b->GotDamage({1, 0, 0}, 10, 4, false, 0);
    EXPECT_EQ(dealt, 10);
    // The power is 0.2 + 2 + 5 = 7.2, where the 2 is the 10 damage times 0.2 for weight 50. The
    // knocked time follows as 0.2 + 7.2 x 0.015 = 0.308 s, and the same 7.2 is the speed of the
    // throw checked below.
    EXPECT_NEAR(b->knockedTime(), 0.308f, 1e-5f);
    EXPECT_EQ(b->state().hp, 40);
    EXPECT_EQ(b->state().lastAttackerID, 0);
    EXPECT_NEAR(Body(*b).mass(), 0.1f, 1e-6f) << "mass = damage taken / 100, at least 0.1";
    EXPECT_NEAR(b->capsule()->material().bounciness, 0.6f, 1e-6f);
    ASSERT_EQ(knocks.size(), 1u);
    EXPECT_NEAR(knocks[0], 0.308f, 1e-5f);
    EXPECT_TRUE(b->IsHitStop());
    FramesUntil([&] { return !b->IsHitStop(); }, 30);
    EXPECT_NEAR(Body(*b).velocity().x, 7.2f, 1e-4f) << "the throw leaves once the hit stop ends";

    // Power 40 to the right and to the left: 174 damage taken on weight 50 with impact 4 gives
    // 0.2 + 34.8 + 5.
    Player& c = Fighter({3.5f, 0.05f, 0}, 2);
    Player& d = Fighter({-3.5f, 0.05f, 0}, 3);
    Frames(30);
    // The directions have length 1 and mirror each other, so any difference between the two throws
    // comes from the side they point to.
    c.GotDamage({0.6f, 0.8f, 0}, 174, 4, false, 0);
    d.GotDamage({-0.6f, 0.8f, 0}, 174, 4, false, 0);
    EXPECT_NEAR(c.knockedTime(), 0.2f + 40 * 0.015f, 1e-4f);
    // The throw waits out the hit stop and then leaves at the knockback velocity.
    Frames(1);
    ASSERT_TRUE(c.IsHitStop());
    FramesUntil([&] { return !c.IsHitStop(); }, 30);
    Vector3 vc = Body(c).velocity(), vd = Body(d).velocity();
    // Power 40 along (0.6, 0.8) is (24, 32). To the left it stays so, while to the right it is
    // scaled by 0.625 to (15, 20), which keeps the angle.
    EXPECT_NEAR(vc.x, 15, 1e-3f);
    EXPECT_NEAR(vc.y, 20, 1e-3f);
    EXPECT_NEAR(vd.x, -24, 1e-3f);
    EXPECT_NEAR(vd.y, 32, 1e-3f);
}

TEST_F(CombatTest, OneHitLaunch) {
    Pair();
    b->GotDamage({1, 0, 0}, 9001, 4, false, 0);
    FramesUntil([&] { return !b->IsHitStop(); }, 30);
    // By the formula above 9001 damage would give a power of about 1805, but it stops at 100. The
    // knocked time agrees: 0.2 + 100 x 0.015 = 1.7 s.
    EXPECT_NEAR(Body(*b).velocity().x, 100, 1e-2f) << "no cap on x for a one-hit launch";
    EXPECT_NEAR(knocks.at(0), 1.7f, 1e-5f);
}

TEST_F(CombatTest, DashHitDamagesKnocksAndFreezesBothInHitStop) {
    Pair();
    AimAndDash(*a, {1, 0, 0});
    ASSERT_GE(FramesUntil([&] { return !hits.empty(); }, 30), 0);
    ASSERT_EQ(hits.size(), 1u);
    // Base attack 10 times (1 + charge), where the short aim before the dash has charged for one
    // frame of 1/60 s: about 10.17.
    EXPECT_NEAR(hits[0], 10 * (1 + 1 / 60.0f), 1e-4f);
    EXPECT_FLOAT_EQ(b->state().total_damageTaken, hits[0]);
    EXPECT_FLOAT_EQ(a->state().totalDamageDealt, hits[0]);
    EXPECT_FLOAT_EQ(a->state().maxDamageDealt, hits[0]);
    EXPECT_FALSE(a->IsDashing());
    EXPECT_FALSE(a->attackArea()->isActive());
    EXPECT_TRUE(a->idleAttackCooldown()->isCoolingDown);
    EXPECT_TRUE(a->dashCooldown()->isCoolingDown);

    // Both frozen for the hit stop, then the victim flies and the attacker rebounds.
    EXPECT_TRUE(a->IsHitStop());
    EXPECT_TRUE(b->IsHitStop());
    EXPECT_FALSE(a->IsAttackable());
    Vector3 pa = a->transform().position(), pb = b->transform().position();
    for (int i = 0; i < 8; ++i) {
        // Positions are compared exactly: during the hit stop not even a small drift is allowed.
        Frames(1);
        EXPECT_TRUE(a->IsHitStop() && b->IsHitStop());
        EXPECT_EQ(a->transform().position(), pa);
        EXPECT_EQ(b->transform().position(), pb);
    }
    EXPECT_GT(b->knockedTime(), 0) << "the knocked timer waits out the hit stop";
    FramesUntil([&] { return !a->IsHitStop() && !b->IsHitStop(); }, 30);
    EXPECT_LT(Body(*a).velocity().x, 0) << "the attacker rebounds";
    EXPECT_GT(Body(*b).velocity().x, 0);
    Frames(2);
    EXPECT_GT(b->transform().position().x, pb.x);
}

TEST_F(CombatTest, DamageBelowOneOnlySwitchesOffInterruptsAndRecords) {
    Pair();
    // With the charge of one frame the hit comes to 10 x 1.0167 x 0.09, about 0.92.
    b->state().damage_mult = 0.09f;  // 10 attack x (1 + charge) x 0.09 is below 1
    // The skill and the attack area of b are switched on first, so that the weak hit has something
    // to interrupt.
    Skill(*b).Use();
    b->attackArea()->Active();
    AimAndDash(*a, {1, 0, 0});
    ASSERT_GE(FramesUntil([&] { return crashes > 0; }, 30), 0);
    EXPECT_EQ(b->state().total_damageTaken, 0);
    EXPECT_EQ(b->state().hp, 50);
    EXPECT_FALSE(b->IsKnocked());
    EXPECT_TRUE(knocks.empty());
    EXPECT_FALSE(b->attackArea()->isActive());
    EXPECT_FALSE(Skill(*b).isUsing) << "a non-Self skill is still interrupted";
    EXPECT_EQ(b->state().lastAttackerID, 0);
    EXPECT_TRUE(hits.empty());
    // One crash, not the three of a clash, although the victim's attack area was on.
    EXPECT_EQ(crashes, 1);
    EXPECT_LT(Body(*a).velocity().x, 0) << "the attacker rebounds";
    EXPECT_FALSE(a->IsHitStop()) << "a crash starts no hit stop";
}

TEST_F(CombatTest, InvisibleVictimIsPassedThrough) {
    Pair();
    b->state().invisible = true;
    AimAndDash(*a, {1, 0, 0});
    Frames(8);  // well past the contact point, still dashing
    ASSERT_TRUE(a->IsDashing());
    EXPECT_TRUE(a->attackArea()->isActive());
    EXPECT_GT(Body(*a).velocity().x, 17) << "no rebound";
    EXPECT_EQ(crashes, 0);
    EXPECT_EQ(b->state().hp, 50);
    // The return value tells the cases apart: -1 for an invisible victim, 0 for one already blown
    // out, otherwise the damage dealt.
    EXPECT_EQ(b->GotDamage({1, 0, 0}, 10, 4, false, 0), -1);
}

TEST_F(CombatTest, ProtectedVictimsTakeNothingAndTheAttackerRebounds) {
    for (int protection = 0; protection < 2; ++protection) {
        SCOPED_TRACE(protection == 0 ? "god mode" : "respawn window");
        Pair();
        // The counter belongs to the fixture and still holds the crash of the first round.
        crashes = 0;
        if (protection == 0) {
            b->state().isGod = true;
        } else {
            b->state().RespawnInvis();
        }
        AimAndDash(*a, {1, 0, 0});
        ASSERT_GE(FramesUntil([&] { return crashes > 0; }, 30), 0);
        EXPECT_EQ(crashes, 1);
        EXPECT_EQ(b->state().hp, 50);
        EXPECT_FALSE(b->IsKnocked());
        EXPECT_LT(Body(*a).velocity().x, 0);
        // Unlike the hit below one damage, which does record the attacker, a protected victim
        // keeps the starting value of -1.
        EXPECT_EQ(b->state().lastAttackerID, -1) << "protection returns before the credit";
        engine::Destroy(&a->gameObject());
        engine::Destroy(&b->gameObject());
        // A frame lets the destruction take effect before the next round puts new fighters in the
        // same places.
        Frames(1);
    }
}

TEST_F(CombatTest, ClashWithoutWinnerRaisesThreeCrashesAndDamagesNobody) {
    Pair();
    int crashesInStep = 0;
    std::uint64_t firstStep = 0;
    // Added next to the fixture's own counter: this one counts just the crashes in the physics
    // step of the first crash. Both reading 3 means that the three came together.
    PlayerEvent::AttackCrash.Add([&] {
        auto step = engine::PhysicsWorld::Instance().stepCount();
        if (crashesInStep == 0) firstStep = step;
        if (step == firstStep) ++crashesInStep;
    });
    // Both charged 0.5 s: neither fully charged.
    ASSERT_TRUE(a->StartAiming());
    ASSERT_TRUE(b->StartAiming());
    for (int i = 0; i < 30; ++i) {
        a->OnAiming({1, 0, 0});
        b->OnAiming({-1, 0, 0});
        Frames(1);
    }
    a->StartDash();
    b->StartDash();
    ASSERT_GE(FramesUntil([&] { return crashes > 0; }, 30), 0);
    EXPECT_EQ(crashes, 3);
    EXPECT_EQ(crashesInStep, 3);
    EXPECT_EQ(a->state().total_damageTaken, 0);
    EXPECT_EQ(b->state().total_damageTaken, 0);
    EXPECT_LT(Body(*a).velocity().x, 0);
    EXPECT_GT(Body(*b).velocity().x, 0);
    EXPECT_FALSE(a->IsHitStop() || b->IsHitStop()) << "a clash starts no hit stop";
}

TEST_F(CombatTest, ChargedDashWinsTheClash) {
    Pair();
    // a aims for a full second, b joins for the last half.
    ASSERT_TRUE(a->StartAiming());
    for (int i = 0; i < 61; ++i) {
        a->OnAiming({1, 0, 0});
        // b joins at i = 30 and aims for 31 frames, about half a second, so a alone is fully
        // charged when both let go.
        if (i == 30) {
            ASSERT_TRUE(b->StartAiming());
        }
        if (i >= 30) b->OnAiming({-1, 0, 0});
        Frames(1);
    }
    ASSERT_GE(a->state().exChargTimes, 1.0f);
    a->StartDash();
    b->StartDash();
    ASSERT_GE(FramesUntil([&] { return !hits.empty(); }, 30), 0);
    // One more frame, so that a second hit or a late crash from the same contact would show up in
    // the counts.
    Frames(1);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(crashes, 0);
    EXPECT_EQ(a->state().total_damageTaken, 0);
    // A full charge of 1 doubles the base attack: 10 x (1 + 1) = 20.
    EXPECT_NEAR(b->state().total_damageTaken, 10 * 2.0f, 1e-3f) << "the charged side hits with its own attack";
    EXPECT_FLOAT_EQ(a->state().totalDamageDealt, b->state().total_damageTaken);
    EXPECT_EQ(b->state().totalDamageDealt, 0);
}

TEST_F(CombatTest, BlowOutFliesStraightAtFiveTimesTheThrow) {
    FakeBattle& battle = Battle(true);
    // The ground is centred on its first argument, so it spans x from 12 to 16 and the fighter at
    // 15 stands near its right end.
    Ground({14, 0, 0}, {4, 2, 4});  // an island at the right edge, nothing beyond it
    Player& v = Fighter({15, 0.05f, 0}, 1);
    Frames(30);
    int blowOuts = 0;
    PlayerEvent::OnBlowToDead.Add([&] { ++blowOuts; });
    // With 1 hp left the 10 damage is deadly, which is what makes a blow-out possible.
    v.state().hp = 1;
    v.state().setLifes(2);
    float dealt = v.GotDamage({1, 0, 0}, 10, 4, false, 0);
    EXPECT_EQ(dealt, 10);
    ASSERT_TRUE(v.IsBlowOut);
    EXPECT_EQ(blowOuts, 1);
    EXPECT_FALSE(v.IsHitStop()) << "a blow-out starts no hit stop";
    ASSERT_EQ(knocks.size(), 1u);
    EXPECT_EQ(knocks[0], 99);
    EXPECT_FALSE(v.capsule()->enabled());
    EXPECT_EQ(battle.finalBlows, 0) << "two lives left: no final blow";
    // Dividing by the factor of five gives back the ordinary throw of 0.2 + 2 + 5 = 7.2.
    Vector3 launch = v.blowOutVelocity() / 5.0f;
    EXPECT_NEAR(launch.x, 7.2f, 1e-4f);

    Vector3 p0 = v.transform().position();
    // Frames and physics steps do not line up, so the steps actually run are counted and not
    // assumed.
    auto steps0 = engine::PhysicsWorld::Instance().stepCount();
    Frames(30);
    auto steps = static_cast<float>(engine::PhysicsWorld::Instance().stepCount() - steps0);
    Vector3 moved = v.transform().position() - p0;
    // A step lasts 0.02 s, so the fighter covers 36 x 0.02 = 0.72 units in each one.
    EXPECT_NEAR(moved.x, 5 * 7.2f * 0.02f * steps, 1e-3f);
    EXPECT_NEAR(moved.y, 0, 1e-4f) << "a straight line: no gravity";
    EXPECT_EQ(v.GotDamage({-1, 0, 0}, 50, 4, false, 0), 0) << "cannot be hit again";
    EXPECT_EQ(blowOuts, 1);
}

TEST_F(CombatTest, BlowOutOnTheLastLifeAsksForTheFinalBlowAndGroundInTheWayHardens) {
    FakeBattle& battle = Battle(true);
    Ground({15.5f, 0, 0}, {7, 2, 4});  // x from 12 to 19
    Player& v = Fighter({15, 0.05f, 0}, 1);
    Frames(30);
    v.state().hp = 1;
    v.state().setLifes(1);
    v.GotDamage({1, 0, 0}, 10, 4, false, 0);
    EXPECT_TRUE(v.IsBlowOut);
    EXPECT_EQ(battle.finalBlows, 1);

    // Thrown down to the right, out of the arena in a second, but the island is in the way: no
    // blow-out, a harder throw instead.
    Player& w = Fighter({17, 0.05f, 0}, 2);
    Frames(30);
    w.state().hp = 1;
    w.GotDamage({1, -1, 0}, 10, 4, false, 0);
    EXPECT_FALSE(w.IsBlowOut);
    // The deadly hit that finds ground in its way doubles the ordinary 0.308 s to 0.616 s and
    // raises the bounciness from 0.6 to 1; the mass stays as for a normal hit.
    EXPECT_NEAR(w.knockedTime(), 2 * 0.308f, 1e-5f);
    EXPECT_EQ(w.capsule()->material().bounciness, 1);
    EXPECT_NEAR(Body(w).mass(), 0.1f, 1e-6f);
    EXPECT_TRUE(w.IsHitStop()) << "not blown out: an ordinary hit stop";
    FramesUntil([&] { return !w.IsHitStop(); }, 30);
    EXPECT_TRUE(w.capsule()->enabled());
}

TEST_F(CombatTest, CombosCountOnlyOnThePlayersFighter) {
    Pair();
    // Has to be set before the first hit lands, as the combo is counted at that moment.
    a->state().hasCombo = true;  // the battle sets it for the player's fighter only
    std::vector<int> combos;
    int comboEnds = 0;
    PlayerEvent::OnCombo.Add([&](int c, float) { combos.push_back(c); });
    PlayerEvent::OnComboEnd.Add([&] { ++comboEnds; });
    AimAndDash(*a, {1, 0, 0});
    ASSERT_GE(FramesUntil([&] { return hits.size() == 1; }, 30), 0);
    EXPECT_EQ(combos, (std::vector<int>{1}));
    EXPECT_EQ(a->state().comboHitCount(), 1);

    // Back to a fresh pair position; now the opponent hits the player.
    FramesUntil([&] { return !a->IsKnocked() && !b->IsKnocked() && !a->IsHitStop() && !b->IsHitStop(); }, 300);
    Frames(40);
    // The transform and the physics body are both moved and the speed is cleared; otherwise b
    // could carry on from its old place or with the throw it still had.
    b->transform().SetPosition(a->transform().position() + Vector3(3, 0.05f, 0));
    Body(*b).SetPosition(b->transform().position());
    Body(*b).SetVelocity(Vector3(0));
    Frames(20);
    AimAndDash(*b, {-1, 0, 0});
    ASSERT_GE(FramesUntil([&] { return hits.size() == 2; }, 30), 0);
    EXPECT_EQ(combos, (std::vector<int>{1})) << "the opponent's hit counts no combo";
    EXPECT_EQ(b->state().comboHitCount(), 0);
    EXPECT_EQ(comboEnds, 1) << "the player's combo ends when it is knocked";
    // The best count outlives the end of the combo.
    EXPECT_EQ(a->state().maxComboCount(), 1);
}

}  // namespace

namespace {

TEST_F(CombatTest, RetryAfterBeingSwitchedOffMidHitStopPlaysAgain) {
    Pair();
    b->state().setLifes(1);
    // Ten damage leaves b at 40 hp, so it is OnOut, called by hand below, that takes it out of the
    // fight and not the hit.
    b->GotDamage({1, 0, 0}, 10, 4, false, 0);
    ASSERT_TRUE(b->IsHitStop());
    b->OnOut();  // last life: the fighter is switched off, its hit stop cut short
    ASSERT_FALSE(b->gameObject().activeSelf());
    // The retry: active again, revived with god mode, respawned.
    b->gameObject().SetActive(true);
    // Revive restores three lives and gives god mode, and OnRespawn follows once the object is
    // active. The checks below look for leftovers of the broken-off hit stop, such as a body still
    // kinematic or a fighter that cannot be attacked.
    b->Revive(true);
    b->OnRespawn();
    EXPECT_EQ(b->state().lifes(), 3);
    EXPECT_TRUE(b->state().isGod);
    EXPECT_FALSE(b->IsHitStop());
    EXPECT_TRUE(b->IsAttackable());
    EXPECT_TRUE(b->capsule()->enabled());
    EXPECT_FALSE(Body(*b).isKinematic());
}

}  // namespace

namespace {

TEST_F(CombatTest, IdleAttackBumpsAFighterStraightAhead) {
    // Only 0.7 units apart, near enough for an idle attack without any dash.
    a = &Fighter({-0.35f, 0.05f, 0}, 0);
    b = &Fighter({0.35f, 0.05f, 0}, 1);
    a->SetFaceDirection({1, 0, 0});
    b->SetFaceDirection({1, 0, 0});  // looking away: only a bumps
    int dashEnds = 0;
    a->event_DashEnd.Add([&] { ++dashEnds; });
    // Twenty frames are about 0.33 s, still inside the 0.5 s cooldown; the 40 frames allowed next
    // go beyond it.
    Frames(20);
    EXPECT_TRUE(hits.empty()) << "the idle-attack cooldown started by Play holds it for 0.5 s";
    ASSERT_GE(FramesUntil([&] { return !hits.empty(); }, 40), 0);
    // An idle attack deals 0.15 of the base attack of 10 with no charge added. At 1.5 it stays
    // above the limit of 1 and counts as a real hit.
    EXPECT_NEAR(hits[0], 10 * 0.15f, 1e-5f);
    EXPECT_NEAR(b->state().total_damageTaken, 1.5f, 1e-5f);
    EXPECT_EQ(a->state().attackInfo.direction, a->facing());
    EXPECT_FALSE(a->state().attackInfo.isCritical);
    EXPECT_EQ(dashEnds, 1) << "a landed idle attack ends like a dash";
    EXPECT_TRUE(a->idleAttackCooldown()->isCoolingDown);
    EXPECT_TRUE(a->dashCooldown()->isCoolingDown);
    EXPECT_EQ(a->state().total_damageTaken, 0);
}

TEST_F(CombatTest, NoIdleAttackWhileAimingButOnTheStepTheAimEnds) {
    a = &Fighter({-0.35f, 0.05f, 0}, 0);
    b = &Fighter({0.35f, 0.05f, 0}, 1);
    b->SetFaceDirection({1, 0, 0});
    Frames(20);
    ASSERT_TRUE(a->StartAiming());
    // Together with the 20 frames before, this makes one second. OnAiming is repeated each frame
    // and has to keep returning true, which shows that the aim was not broken off.
    for (int i = 0; i < 40; ++i) {  // well past the idle-attack cooldown
        ASSERT_TRUE(a->OnAiming({1, 0, 0}));
        Frames(1);
    }
    EXPECT_TRUE(hits.empty());
    a->StopAiming();
    // Three frames are far too few for a new 0.5 s cooldown, so the cooldown must have run out
    // during the aim and the aim alone held the attack back.
    EXPECT_GE(FramesUntil([&] { return !hits.empty(); }, 3), 0) << "the bump follows as soon as the aim is let go";
}

}  // namespace
