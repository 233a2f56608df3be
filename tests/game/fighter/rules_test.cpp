// The fight's numbers on their own: knockback, knocked time, clash levels, charge, combo, cooldown
// restarts and the slingshot's drag-to-aim rule.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/game_object.hpp"
#include "game/fighter/cooldown.hpp"
#include "game/fighter/player_control.hpp"
#include "game/fighter/player_event.hpp"
#include "game/fighter/player_state.hpp"
#include "game/fighter/player_utils.hpp"
#include "game/fighter/vibration.hpp"
#include "tests/game/fighter/fighter_test_support.hpp"

using namespace gameplay;
using engine::Vector3;

namespace {

TEST(KnockbackRules, WorkedNumbersOnWeight50Impact4) {
    // First 10-damage hit on a fresh fighter: 4/20 + 10/50*10 + 5.
    auto k = PlayerUtils::CalKnockback({1, 0, 0}, 10, 10, 4, 50, 1);
    EXPECT_NEAR(k.power, 7.2f, 1e-5f);
    // Knocked time is the base plus the factor times the power, limited by the last argument: 0.2
    // + 0.015 * 7.2 = 0.308. The 25.2 below gives 0.578, still well under the limit of 3.
    EXPECT_NEAR(PlayerUtils::CalKnockedTime(k.power, 0.2f, 0.015f, 3), 0.308f, 1e-5f);
    // After 100 damage taken.
    auto k2 = PlayerUtils::CalKnockback({1, 0, 0}, 10, 100, 4, 50, 1);
    // The hit itself is still 10; the third argument, the accumulated damage, feeds the weight
    // term: 4/20 + 100/50*10 + 5 = 25.2.
    EXPECT_NEAR(k2.power, 25.2f, 1e-4f);
    EXPECT_NEAR(PlayerUtils::CalKnockedTime(k2.power, 0.2f, 0.015f, 3), 0.578f, 1e-5f);
}

TEST(KnockbackRules, OnlyRightwardThrowsAreCapped) {
    // Power 40 (impact 0, 350 damage taken on weight 10 gives 0 + 350 + 5... pick blow_mult to land
    // exactly on 40): 40 = CalBlowAwayPower(0, 0, w) * 8.
    auto right = PlayerUtils::CalKnockback({0.6f, 0.8f, 0}, 10, 0, 0, 50, 8);
    ASSERT_NEAR(right.power, 40, 1e-5f);
    // Uncapped, the throw would be 40 * (0.6, 0.8) = (24, 32). Capping x at 15 scales the whole
    // vector by 15/24, so y drops from 32 to 20 and the angle of the throw is kept.
    EXPECT_FLOAT_EQ(right.velocity.x, 15);
    EXPECT_NEAR(right.velocity.y, 20, 1e-4f);
    EXPECT_FLOAT_EQ(right.velocity.z, 0);
    // The mirrored throw has the same power, and its x of -24 is larger in size than 15, yet
    // nothing is reduced. A cap on the absolute value of x would break this.
    auto left = PlayerUtils::CalKnockback({-0.6f, 0.8f, 0}, 10, 0, 0, 50, 8);
    EXPECT_NEAR(left.velocity.x, -24, 1e-4f);
    EXPECT_NEAR(left.velocity.y, 32, 1e-4f);
}

TEST(KnockbackRules, OneHitLaunchAndHugeAccumulatedDamage) {
    // A hit with damage or impact above 9000 skips the formula and gets a power of exactly 100.
    // The formula would give 4/20 + 9001/50*10 + 5 = 1805.4 here, so the two paths cannot be
    // confused. The time is then 0.2 + 0.015 * 100 = 1.7.
    auto byDamage = PlayerUtils::CalKnockback({1, 0, 0}, 9001, 9001, 4, 50, 1);
    EXPECT_EQ(byDamage.power, 100);
    EXPECT_FLOAT_EQ(byDamage.velocity.x, 100) << "a one-hit launch is not capped at 15";
    EXPECT_NEAR(PlayerUtils::CalKnockedTime(byDamage.power, 0.2f, 0.015f, 3), 1.7f, 1e-5f);
    auto byImpact = PlayerUtils::CalKnockback({0, 1, 0}, 10, 10, 9000.5f, 50, 1);
    EXPECT_EQ(byImpact.power, 100);
    EXPECT_FLOAT_EQ(byImpact.velocity.y, 100);
    // Exactly 9000 is not above the threshold.
    EXPECT_NE(PlayerUtils::CalKnockback({1, 0, 0}, 9000, 9000, 4, 50, 1).power, 100);

    // The one-hit rule looks at the single hit, not at the total. A 10-damage hit on 10000
    // accumulated damage goes through the formula to 2005.25, so x is capped at 15 again, and the
    // time of about 30.28 stops at 3.
    auto formula = PlayerUtils::CalKnockback({1, 0, 0}, 10, 10000, 5, 50, 1);
    EXPECT_NEAR(formula.power, 5.0f / 20 + 2000 + 5, 0.01f);
    EXPECT_FLOAT_EQ(formula.velocity.x, 15);
    EXPECT_EQ(PlayerUtils::CalKnockedTime(formula.power, 0.2f, 0.015f, 3), 3);
}

TEST(KnockbackRules, ZeroDirectionAndBlowMultiplier) {
    auto none = PlayerUtils::CalKnockback({0, 0, 0}, 10, 10, 4, 50, 1);
    EXPECT_EQ(none.velocity, Vector3(0)) << "a direction shorter than 1e-5 throws nowhere";
    EXPECT_NEAR(none.power, 7.2f, 1e-5f) << "but the knocked time still follows the power";
    // The multiplier scales the whole sum, the constant 5 included: 7.2 * 0.5 = 3.6.
    EXPECT_NEAR(PlayerUtils::CalKnockback({1, 0, 0}, 10, 10, 4, 50, 0.5f).power, 3.6f, 1e-5f);
    EXPECT_NEAR(PlayerUtils::CalBlowPercentage(50, 20), 60, 1e-5f);
}

TEST(ClashRules, ChargeLevelsDecideTheWinner) {
    struct Case {
        float c1, c2;
        int expected;
    };
    const std::vector<Case> cases = {
        {0.89f, 0.89f, 0},  // level 8 on both sides: nobody fully charged
        {0.9f, 0.89f, 1},   // 0.9 s is level 9, fully charged
        {0.89f, 0.9f, 2},
        {1.25f, 1.29f, 0},  // both level 12
        {1.3f, 1.29f, 1},
        {1.0f, 0.5f, 1},
        {0.5f, 1.0f, 2},
        {0.9f, 3.0f, 2},
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        PlayerState::AttackInfo a, b;
        a.chargeTime = c.c1;
        b.chargeTime = c.c2;
        EXPECT_EQ(PlayerState::CompareAttackInfo(a, b), c.expected) << c.c1 << " vs " << c.c2;
    }
    EXPECT_EQ(PlayerState::ChargeLevel(0.89f), 8);
    EXPECT_EQ(PlayerState::ChargeLevel(0.9f), 9);
    // Infinity converts to the most negative level, so an endless charge never wins.
    EXPECT_EQ(PlayerState::ChargeLevel(std::numeric_limits<float>::infinity()), std::numeric_limits<int>::min());
    PlayerState::AttackInfo inf, one;
    inf.chargeTime = std::numeric_limits<float>::infinity();
    one.chargeTime = 1;
    EXPECT_EQ(PlayerState::CompareAttackInfo(inf, one), 2);
}

class StateTest : public FighterEngineTest {};

TEST_F(StateTest, ChargeMultiplierCritBonusAndLives) {
    auto& s = engine::GameObject::Create("s").AddComponent<PlayerState>();
    // The multiplier is 1 plus the charge held between 0 and 1: a charge of 3 counts as 1 and
    // gives 2, and -1 counts as 0 and gives 1.
    s.exChargTimes = 3;
    EXPECT_EQ(s.exMultiplier(), 2);
    s.exChargTimes = 0.5f;
    EXPECT_EQ(s.exMultiplier(), 1.5f);
    s.exChargTimes = -1;
    EXPECT_EQ(s.exMultiplier(), 1);

    // The critical bonus is capped at one second of charge: with a base chance of -0.15 a 3 s charge
    // is exactly as likely as 1 s (never below r = 0), a 0.5 s one never crits.
    s.criticalChance = -0.15f + 1e-7f;
    s.exChargTimes = 3;
    int crits = 0;
    for (int i = 0; i < 200; ++i) crits += s.CheckIsCritical() ? 1 : 0;
    // The chance is about 1e-7, so next to no crits are expected. Without the cap a 3 s charge
    // would add 0.45 instead of 0.15, and a chance of 0.3 would give about 60 in 200.
    EXPECT_LT(crits, 5);
    s.criticalChance = 0.85f;
    s.exChargTimes = 3;
    crits = 0;
    for (int i = 0; i < 200; ++i) crits += s.CheckIsCritical() ? 1 : 0;
    EXPECT_GE(crits, 199) << "0.85 + 0.15 covers [0, 1) whatever the charge beyond 1 s";

    // A negative count is stored as 0, at which the fighter is dead.
    s.setLifes(-1);
    EXPECT_EQ(s.lifes(), 0);
    EXPECT_TRUE(s.isDead());
    s.ResetLife();
    EXPECT_EQ(s.lifes(), 3);

    StatManager::Stats st;
    st.attack = 10;
    st.impact = 4;
    st.weight = 50;
    st.stamina = 0.5f;
    st.defense = 7;
    s.SetStats(st);
    // Maximum hp is stamina times 100, and SetStats() also fills the current hp up to it.
    EXPECT_EQ(s.hp, 50);
    EXPECT_EQ(s.stats_maxHP(), 50);
    s.hp = -10;
    // The percentage is not clamped, so whoever reads it must expect negative values once hp drops
    // below 0.
    EXPECT_LT(s.hp_percentage(), 0);
}

TEST_F(StateTest, ComboCountsOnlyWithHasComboAndRaisesHubEvents) {
    auto& s = engine::GameObject::Create("s").AddComponent<PlayerState>();
    std::vector<std::pair<int, float>> combos;
    int ends = 0;
    player::PlayerEvent::OnCombo.Add([&](int c, float m) { combos.emplace_back(c, m); });
    player::PlayerEvent::OnComboEnd.Add([&] { ++ends; });

    s.setComboHitCount(3);
    EXPECT_EQ(s.comboHitCount(), 0) << "an AI fighter never counts combos";
    EXPECT_TRUE(combos.empty());

    s.hasCombo = true;
    s.setComboHitCount(0);
    EXPECT_EQ(ends, 0) << "ending a combo that is not running raises nothing";
    for (int i = 1; i <= 4; ++i) s.setComboHitCount(i);
    ASSERT_EQ(combos.size(), 4u);
    // The event carries the multiplier that comboAtkMult() returns at the same count, so listeners
    // need not ask the fighter for it.
    EXPECT_NEAR(combos[3].second, 1.3f, 1e-6f);
    EXPECT_NEAR(s.comboAtkMult(), 1.3f, 1e-6f);
    s.setComboHitCount(0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(s.maxComboCount(), 4);
    s.setComboHitCount(2);
    s.setComboHitCount(0);
    EXPECT_EQ(s.maxComboCount(), 4) << "a shorter combo does not replace the best";
    EXPECT_EQ(ends, 2);
}

TEST_F(StateTest, RespawnProtectionLastsItsGameTime) {
    auto& s = engine::GameObject::Create("s").AddComponent<PlayerState>();
    s.RespawnInvis();
    EXPECT_TRUE(s.isRespawnInvis);
    Frames(60);  // 1 s
    s.RespawnInvis();  // restarts the window
    // 90 frames are 1.5 s after the restart but 2.5 s after the first call. The window is over 130
    // frames after the restart, so without that restart it would already have closed here.
    Frames(90);
    EXPECT_TRUE(s.isRespawnInvis);
    Frames(40);
    EXPECT_FALSE(s.isRespawnInvis);
}

class CooldownTest : public FighterEngineTest {};

TEST_F(CooldownTest, RestartRules) {
    auto& cd = engine::GameObject::Create("c").AddComponent<Cooldown>();
    EXPECT_TRUE(cd.resting()) << "a ready cooldown has nothing to do each frame";
    cd.cooldownTime = 0.5f;
    cd.StartCooldown();
    app->StepFrame(0.25f);
    EXPECT_TRUE(cd.isCoolingDown);
    EXPECT_NEAR(cd.progress(), 0.5f, 1e-6f);
    cd.StartCooldown();  // running: not restarted
    app->StepFrame(0.25f);
    EXPECT_FALSE(cd.isCoolingDown) << "0.25 s twice ends a 0.5 s cooldown on the second frame";

    // The 0.5 s start comes when half the time has run. Had it been ignored like the call above,
    // the next 0.25 s would have ended the cooldown.
    cd.StartCooldown();
    app->StepFrame(0.25f);
    cd.StartCooldown(0.5f);  // with a length: always restarts
    app->StepFrame(0.25f);
    EXPECT_TRUE(cd.isCoolingDown);

    float progressSeen = -1;
    cd.onCoolingDown.Add([&](float p) { progressSeen = p; });
    // Finishing early still reports a last progress of 1 to onCoolingDown, so a listener such as a
    // gauge ends up full.
    cd.FinishCooldown();
    EXPECT_FALSE(cd.isCoolingDown);
    EXPECT_EQ(progressSeen, 1);
    EXPECT_EQ(cd.progress(), 1);

    cd.StartCooldown(0.5f);
    cd.paused = true;
    // Two steps of 0.3 s exceed the 0.5 s length, so the cooldown would have ended if pausing did
    // not hold it.
    app->StepFrame(0.3f);
    app->StepFrame(0.3f);
    EXPECT_TRUE(cd.isCoolingDown) << "a paused cooldown does not advance";
    engine::Time::SetTimeScale(0);
    cd.paused = false;
    app->StepFrame(0.3f);
    EXPECT_TRUE(cd.isCoolingDown) << "game time: frozen by a time scale of 0";

    // Woken by each start, put back to rest by each end.
    engine::Time::SetTimeScale(1);
    // The start above is still running, so it has to be finished first to reach the resting state
    // that the next start must wake from.
    cd.FinishCooldown();
    EXPECT_TRUE(cd.resting());
    cd.StartCooldown(0.5f);
    app->StepFrame(0.3f);
    EXPECT_TRUE(cd.isCoolingDown);
    app->StepFrame(0.3f);
    EXPECT_FALSE(cd.isCoolingDown) << "a cooldown started after resting still runs out";
    EXPECT_TRUE(cd.resting());
}

// The aim is start minus pointer, divided by the maximum drag and limited to length 1. Dragging
// from (0.6, 0.6) to (0.3, 0.2) gives (0.3, 0.4), whose length 0.5 is the strength. No drag gives
// a zero vector, not a division by its zero length.
TEST(TouchAim, DragToAimIsOppositeAndClamped) {
    struct Case {
        Vector3 start, pointer;
        Vector3 atk;
        float drag;
    };
    const std::vector<Case> cases = {
        {{0.5f, 0.5f, 0}, {0.5f, 0.0f, 0}, {0, 0.5f, 0}, 0.5f},          // half the maximum: strength 0.5
        {{0.5f, 0.5f, 0}, {0.5f, -1.5f, 0}, {0, 1, 0}, 1},               // twice the maximum: clamped to 1
        {{0.6f, 0.6f, 0}, {0.3f, 0.2f, 0}, {0.3f, 0.4f, 0}, 0.5f},       // down-left drag aims up-right
        {{0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        auto aim = PlayerControl::DragToAim(c.start, c.pointer, 1);
        EXPECT_NEAR(aim.atkDir.x, c.atk.x, 1e-5f);
        EXPECT_NEAR(aim.atkDir.y, c.atk.y, 1e-5f);
        EXPECT_EQ(aim.atkDir.z, 0);
        EXPECT_NEAR(aim.dragDist, c.drag, 1e-5f);
    }
    // With a smaller maximum the strength is relative to it.
    auto aim = PlayerControl::DragToAim({0, 0, 0}, {0.25f, 0, 0}, 0.5f);
    // A drag of 0.25 to the right is half of the maximum 0.5, so the aim points left with strength
    // 0.5.
    EXPECT_NEAR(aim.atkDir.x, -0.5f, 1e-6f);
}

TEST(Haptics, HookFollowsTheSetting) {
    std::vector<utils::Vibration::Impact> played;
    bool enabled = true;
    SoundPort sound;
    sound.vibrate = [&](utils::Vibration::Impact i) { played.push_back(i); };
    // The setting is asked at each impact, not once at installation, so flipping the local flag
    // takes effect at once. Both hooks refer to locals of this test, which is why Reset() has to
    // come before they go out of scope.
    sound.vibrationEnabled = [&] { return enabled; };
    SoundPort::Install(std::move(sound));
    utils::Vibration::MediumImpact();
    enabled = false;
    utils::Vibration::HeavyImpact();
    enabled = true;
    utils::Vibration::HeavyImpact();
    SoundPort::Reset();
    utils::Vibration::LightImpact();  // no device: nothing, no crash
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0], utils::Vibration::Impact::Medium);
    EXPECT_EQ(played[1], utils::Vibration::Impact::Heavy);
}

}  // namespace
