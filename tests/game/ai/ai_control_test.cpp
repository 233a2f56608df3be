// The computer opponent's decisions: how long it thinks, when it rests, how it leaves a ledge or
// the underside of the ground, how long it aims, when it uses its skill, how it gets around a slab
// in its way, breaks off a fruitless duel and seeks a far fighter, and how it is wired.
#include <algorithm>
#include <cmath>
#include <set>

#include "game/fighter/cooldown.hpp"
#include "tests/game/ai/ai_test_support.hpp"

using namespace gameplay;
using engine::Vector3;
using nlohmann::json;

namespace {

// Puts computer opponents on simple ground and judges their decisions by the loop's label `st`,
// the chosen target position and the fighter's state after a number of frames. A test either lets
// the loop run and waits for a label, or stops it and calls single steps such as Attack or
// MoveToSafe itself. Random choices are checked by range or by counts over many trials. Tolerances
// written as fractions of 60 are frames, since a change shows only on a frame boundary.
class AIControlTest : public ai_test::AIEngineTest {
protected:
    // Stops the loop and leaves the controller switched on, for steps driven one at a time.
    static void Halt(AIControl& ai, Player& p) {
        ai.Stop();
        ai.gameObject().SetActive(true);
        // A charge that was under way would otherwise carry over into the step the test drives
        // next.
        if (p.IsAiming()) p.StopAiming();
    }
    // A platform as the stage builds one: its pivot on the middle of its top, no "Ground" tag.
    engine::GameObject& Stand(Vector3 top, Vector3 size) {
        auto& g = engine::GameObject::Create("Platform");
        g.SetLayer(PhysicsLayers::kGround);
        g.transform().SetPosition(top);
        auto& box = g.AddComponent<engine::BoxCollider>();
        // The collider is lowered by half its height, which puts its top face exactly at the given
        // position.
        box.SetCenter(Vector3(0, -size.y / 2, 0));
        box.SetSize(size);
        return g;
    }
    // Restarts the opponent's loop from a quiet fighter.
    void Restart(AIControl& ai, Player& p) {
        ai.Stop();
        if (p.IsAiming()) p.StopAiming();
        ai.Play();
    }
    // The seconds the next "thinking..." lasts.
    float NextThinkingDelay(AIControl& ai) {
        // Gives -1 if the label does not come within 120 frames or does not go within 240, so a
        // caller must reject negative results before using the number.
        if (FramesUntil([&] { return ai.st == "thinking..."; }, 120) < 0) return -1;
        float start = engine::Time::time();
        if (FramesUntil([&] { return ai.st != "thinking..."; }, 240) < 0) return -1;
        return engine::Time::time() - start;
    }
    // The label the loop settles on right after it has thought.
    std::string NextDecision(AIControl& ai) {
        // The loop passes through these labels on its way to a decision, and the first one outside
        // the set is the answer. If 240 frames go by without one, the passing label itself is
        // returned.
        static const std::set<std::string> passing = {"wait for attackable", "thinking...", "thinking...done",
                                                      "safe position", "not safe position"};
        FramesUntil([&] { return !passing.count(ai.st); }, 240);
        return ai.st;
    }
};

struct DelayCase {
    bool faster;
    float lo, hi;
};

TEST_F(AIControlTest, ThinkingDelayScalesWithTheResponseTimeAndRunsTwiceAsFastAfterThinkFaster) {
    Arena();
    Player& p = Fighter({0, 0.05f, 0});
    AIControl& ai = AI(p, 2, false);
    Frames(10);
    // With a response time of 2, the delay should fall between a quarter and a half of it, 0.5 to
    // 1 second. Thinking faster halves both ends.
    for (DelayCase c : {DelayCase{false, 0.5f, 1.0f}, DelayCase{true, 0.25f, 0.5f}}) {
        SCOPED_TRACE(c.faster);
        float lo = 10, hi = 0;
        for (int i = 0; i < 12; ++i) {
            ai._thinkFaster = c.faster;
            Restart(ai, p);
            float d = NextThinkingDelay(ai);
            ASSERT_GT(d, 0);
            lo = std::min(lo, d);
            hi = std::max(hi, d);
            EXPECT_FALSE(ai._thinkFaster) << "a faster thought is used up by one delay";
        }
        EXPECT_GE(lo, c.lo - 1e-3f);
        // The end of a delay is noticed only on a frame, so the upper bound allows two frames
        // more.
        EXPECT_LE(hi, c.hi + 2.0f / 60);
        // Twelve draws must spread over at least 30 percent of the range, 0.15 seconds for the
        // normal case, which a constant delay could not do.
        EXPECT_GT(hi - lo, (c.hi - c.lo) * 0.3f) << "the delay is drawn, not fixed";
    }
}

TEST_F(AIControlTest, RestsOnAPlatformAboutOneTimeInFiveWhenLowOnStamina) {
    Arena();
    Player& p = Fighter({0, 0.05f, 0});
    // Without regeneration, the DashRemaining set for each trial is not refilled while the
    // opponent is still thinking.
    p.state().stats_stmRegenSpd = 0;
    AIControl& ai = AI(p, 0.2f, false);
    Frames(10);
    int rests = 0;
    const int trials = 300;
    for (int i = 0; i < trials; ++i) {
        p.DashRemaining = 1;
        Restart(ai, p);
        std::string d = NextDecision(ai);
        ASSERT_TRUE(d == "resting..." || d == "nothing to do" || d == "move aiming...") << d;
        rests += d == "resting..." ? 1 : 0;
    }
    // One in five of 300 is 60 rests; the bounds of 36 and 84 leave room for chance.
    EXPECT_GT(rests, trials * 0.12);
    EXPECT_LT(rests, trials * 0.28);

    // If the one-in-five rest still applied here, 40 trials without a single rest would come up by
    // luck only about once in 7500 runs.
    for (int i = 0; i < 40; ++i) {
        p.DashRemaining = 3;
        Restart(ai, p);
        ASSERT_NE(NextDecision(ai), "resting...") << "a rested fighter does not rest";
    }
}

TEST_F(AIControlTest, HangingOverThePitItPushesOffBackwardToAHeightOfOneToTwo) {
    Arena();
    Player& p = Fighter({4.6f, 0.05f, 0});
    AIControl& ai = AI(p, 0.2f, false);
    Frames(10);
    for (int i = 0; i < 10; ++i) {
        ai.Stop();
        if (p.IsAiming()) p.StopAiming();
        p.Renew();
        p.SetFaceDirection({-1, 0, 0});  // facing the ledge at the ground's right end
        p.LedgeGrab({5.3f, 0, 0});
        ASSERT_TRUE(p.IsLedgeGrabbing());
        ai.Play();
        // The step's own label ("get out of ledge") gives way to the move's within the same frame.
        ASSERT_GE(FramesUntil([&] { return ai.st == "move aiming..."; }, 60), 0);
        EXPECT_TRUE(ai._thinkFaster);
        // The fighter hangs at x 5.3 facing left, so away from the ground means a larger x: the
        // target has to lie between 5.4 and 6.3.
        Vector3 tg = ai._tgPosition;
        EXPECT_GE(tg.y, 1);
        EXPECT_LE(tg.y, 2);
        EXPECT_GE(tg.x, 5.3f + 0.1f - 1e-4f) << "behind it, away from the ground";
        EXPECT_LE(tg.x, 5.3f + 1 + 1e-4f);
    }
    // And it does leave: the dash takes it off the ledge and up.
    ASSERT_GE(FramesUntil([&] { return p.IsDashing(); }, 120), 0);
    // The last pass of the loop above left the controller playing, so this dash is its own doing
    // and not the test's.
    EXPECT_FALSE(p.IsLedgeGrabbing());
    EXPECT_GT(Body(p).velocity().y, 0);
}

struct UnderCase {
    float x;
    const char* side;
    float targetX;
};

TEST_F(AIControlTest, UnderTheGroundItDashesSidewaysTowardTheNearerOpenSide) {
    Arena();
    // Each fighter starts three units off the middle, and the expected target is eight units out
    // on the same side: -3 leads to -8, and 3 to 8.
    for (UnderCase c : {UnderCase{-3, "left", -8}, UnderCase{3, "right", 8}}) {
        SCOPED_TRACE(c.side);
        Player& p = Fighter({c.x, -4, 0});
        AIControl& ai = AI(p, 0.1f);
        ASSERT_GE(FramesUntil([&] { return ai.st == "move aiming..."; }, 30), 0);
        EXPECT_NEAR(ai._tgPosition.x, c.targetX, 1e-3f);
        float y = p.transform().position().y;
        // The target should lie between the fighter's own height and 0.5 above it. The extra 0.3
        // covers the fighter's movement between the choice and this reading.
        EXPECT_GT(ai._tgPosition.y, y - 0.3f);
        EXPECT_LT(ai._tgPosition.y, y + 0.5f + 0.3f);
        EXPECT_TRUE(ai._thinkFaster);
        // The controller and its fighter are removed and a frame is run, so that the second case
        // does not meet the first one's fighter.
        engine::Destroy(&ai.gameObject());
        engine::Destroy(&p.gameObject());
        Frames(1);
    }
}

struct AimCase {
    float distance;
    float aimTime;
};

TEST_F(AIControlTest, AimsLongerAtFartherTargetsAndHalfAsLongAtNearOnes) {
    Ground({0, 0, 0}, {40, 2, 4});
    // The full aiming time is 0.4 seconds at distance 3, halved to 0.2 because the target is near.
    // At distance 12 the full 1 second applies.
    for (AimCase c : {AimCase{3, 0.2f}, AimCase{12, 1.0f}}) {
        SCOPED_TRACE(c.distance);
        Player& p = Fighter({-6, 0.05f, 0}, 0);
        Player& target = Fighter({-6 + c.distance, 0.05f, 0}, 1);
        target.SetFaceDirection({1, 0, 0});
        AIControl& ai = AI(p, 1, false);
        Frames(40);
        ASSERT_TRUE(ai.Attack());
        EXPECT_EQ(ai.st, "attack charging...");
        float start = engine::Time::time();
        ASSERT_GE(FramesUntil([&] { return p.IsDashing(); }, 120), 0);
        float took = engine::Time::time() - start;
        // The dash starts on a frame boundary, so the measured time may be off by one and a half
        // frames, 0.025 seconds.
        EXPECT_NEAR(took, c.aimTime, 1.5f / 60);
        EXPECT_NEAR(p.state().attackInfo.chargeTime, c.aimTime, 1.5f / 60) << "the aim time is the charge";
        EXPECT_GT(p.state().attackInfo.direction.x, 0.99f) << "full strength, straight at the target";
        engine::Destroy(&ai.gameObject());
        engine::Destroy(&p.gameObject());
        engine::Destroy(&target.gameObject());
        Frames(1);
    }
    EXPECT_FLOAT_EQ(AIControl::GetAimingTime(3) * 0.5f, 0.2f);
    EXPECT_FLOAT_EQ(AIControl::GetAimingTime(12), 1);
    // Even at distance zero some aiming time remains, so an attack always has a charge.
    EXPECT_FLOAT_EQ(AIControl::GetAimingTime(0), 0.1f);
}

TEST_F(AIControlTest, ATargetThatGoesDuringTheChargeMeansADashAtOnce) {
    Ground({0, 0, 0}, {40, 2, 4});
    Player& p = Fighter({-6, 0.05f, 0}, 0);
    Player& target = Fighter({6, 0.05f, 0}, 1);
    AIControl& ai = AI(p, 1, false);
    Frames(40);
    ASSERT_TRUE(ai.Attack());
    // A target 12 units away takes about a second of aiming, so at 0.3 seconds the dash must still
    // be pending. Once the target is gone, it has three frames to start, far less than the 0.7
    // seconds left of the charge.
    Seconds(0.3f);
    ASSERT_FALSE(p.IsDashing());
    engine::Destroy(&target.gameObject());
    ASSERT_GE(FramesUntil([&] { return p.IsDashing(); }, 3), 0);
    EXPECT_GT(p.state().attackInfo.direction.x, 0.99f) << "along its last aim";
}

TEST_F(AIControlTest, SkillChanceFromTheSlotAndTheFallbackToADash) {
    Ground({0, 0, 0}, {40, 2, 4});
    Battle();
    struct ChanceCase {
        int skill;  // 0: none
        float lo, hi;
    };
    int id = 0;
    // Equal bounds demand an exact chance: -1 with an empty slot and 0.1 for skill 1011. For 1001
    // anything from 0.2 to 0.4 is accepted.
    for (ChanceCase c : {ChanceCase{0, -1, -1}, ChanceCase{1011, 0.1f, 0.1f}, ChanceCase{1001, 0.2f, 0.4f}}) {
        ++id;
        // The counter moves each new fighter three units on, to x -10, -7 and -4, so they do not
        // stand inside one another.
        Player& p = Fighter({-13.0f + 3 * id, 0.05f, 0}, 5 + id, false);
        // The slot is filled before the controller is bound, because the chance is checked right
        // after binding with no frame in between.
        if (c.skill) Skills(p).SetSlot(0, SkillLibrary::Get(c.skill), 1);
        AIControl& ai = AI(p, 1, false);
        EXPECT_GE(ai._skillChance, c.lo) << c.skill;
        EXPECT_LE(ai._skillChance, c.hi) << c.skill;
    }

    Player& a = Fighter({0, 0.05f, 0}, 0, false);
    Skills(a).SetSlot(0, SkillLibrary::Get(1012), 1);
    a.Play();
    Player& b = Fighter({2.5f, 0.05f, 0}, 1);
    b.SetFaceDirection({1, 0, 0});
    AIControl& ai = AI(a, 1, false);
    Frames(30);
    PlayerSkill& ps = Skills(a);

    // Chance 1 with the skill ready: the near target gets the skill, and the AI thinks again.
    ai._skillChance = 1;
    ps.GetCooldown(0)->FinishCooldown();
    ASSERT_TRUE(ai.Attack());
    EXPECT_TRUE(ps.isUsing);
    EXPECT_EQ(ai.st, "wait for attackable");
    // The use has to end before another attack is tried, and it is also what leaves slot 0 cooling
    // down for the check that follows.
    ASSERT_GE(FramesUntil([&] { return !ps.isUsing; }, 120), 0);

    // Chance 1 with the skill cooling down: a dash attack instead.
    ASSERT_TRUE(ps.GetCooldown(0)->isCoolingDown);
    ASSERT_TRUE(ai.Attack());
    EXPECT_FALSE(ps.isUsing);
    EXPECT_EQ(ai.st, "attack charging...");
    // Ends the loop and the charge just begun, so that the direct UseSkill calls below start from
    // a fighter that is not aiming.
    ai.Stop();
    a.StopAiming();

    // Skill use switched off: never.
    ai.m_canUseSkill = false;
    ps.GetCooldown(0)->FinishCooldown();
    EXPECT_FALSE(ai.UseSkill());

    // The chance holds over many decisions.
    ai.m_canUseSkill = true;
    ai._skillChance = 0.3f;
    int used = 0;
    const int decisions = 500;
    for (int i = 0; i < decisions; ++i) {
        // Every decision needs a ready skill. A cooldown left by the previous use would count as a
        // refusal and pull the measured rate below the chance.
        ps.GetCooldown(0)->FinishCooldown();
        if (ai.UseSkill()) {
            ++used;
            // Ends the use at once, so that it does not block the next decision.
            ps.EndSkill();
        }
    }
    // A chance of 0.3 over 500 decisions gives about 150 uses; 120 and 180 are nearly three
    // standard deviations away.
    EXPECT_GT(used, decisions * 0.24);
    EXPECT_LT(used, decisions * 0.36);
}

TEST_F(AIControlTest, SeesFightersAtRestOnly) {
    Arena();
    Player& a = Fighter({-1, 0.05f, 0}, 0);
    Player& b = Fighter({1.5f, 0.05f, 0}, 1);
    a.SetFaceDirection({-1, 0, 0});
    b.SetFaceDirection({1, 0, 0});
    AIControl& ai = AI(a, 1, false);
    Frames(30);
    // The two fighters stand 2.5 units apart, inside a range of 4 and outside a range of 2.
    EXPECT_EQ(ai._view->FindTargetPlayer(4), &b.transform()) << "other opponents count, itself not";
    EXPECT_EQ(ai._view->FindTargetPlayer(2), nullptr);
    ASSERT_TRUE(b.StartAiming());
    b.OnAiming({1, 0, 0});
    b.StartDash();
    Frames(1);
    // The layer is checked first because it tells a resting fighter from a dashing one; with b on
    // the dashing layer, even a range of 20 must find nobody.
    ASSERT_EQ(b.gameObject().layer(), Player::layer_dashing);
    EXPECT_EQ(ai._view->FindTargetPlayer(20), nullptr) << "a dashing fighter is not seen";
    EXPECT_NE(ai._view->FindClosedStand(10), nullptr);
    EXPECT_TRUE(ai._view->HasStandBellow(50));
    EXPECT_FALSE(ai._view->IsUnderTheGround(10));
}

TEST_F(AIControlTest, WiredToItsFighterOnceAndUnwiredWhenSwitchedOff) {
    Arena();
    Player& p = Fighter({0, 0.05f, 0}, 1);
    p.Init("AI1");
    // The fighter may already have knock handlers of its own, so the test compares with this count
    // and not with fixed numbers.
    std::size_t knockHandlers = p.event_KnockStart.Count();
    AIControl& ai = AI(p, 1, false);
    EXPECT_EQ(ai.gameObject().name(), "AI1_control");
    EXPECT_EQ(p.event_KnockStart.Count(), knockHandlers + 1);
    engine::Transform* probe = p.transform().Find(AIFieldOfView::kObjectName);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->localPosition(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(ai._view.get(), probe->gameObject().GetComponent<AIFieldOfView>());

    Player& other = Fighter({3, 0.05f, 0}, 2);
    ai.InitPlayer(&other);
    EXPECT_EQ(ai.aiPlayer.get(), &p) << "bound once";

    ai.gameObject().SetActive(false);
    EXPECT_EQ(p.event_KnockStart.Count(), knockHandlers);
    ai.gameObject().SetActive(true);
    // If the handler had not been removed when the controller was switched off, it would now be
    // registered twice and each knock handled twice.
    EXPECT_EQ(p.event_KnockStart.Count(), knockHandlers + 1);

    // Knocked: it stops; when the knock ends it thinks again.
    ai.Play();
    Frames(5);
    p.GotDamage({1, 0, 0}, 20, 4, false, 2);
    // Read after the hit, so it includes any label the knock handler sets. From here on it must
    // not change until the knock ends.
    std::string label = ai.st;
    Frames(5);
    EXPECT_EQ(ai.st, label) << "does nothing while knocked";
    ASSERT_GE(FramesUntil([&] { return ai.st == "thinking..."; }, 300), 0);

    // Out with no lives left: it switches itself off.
    p.state().setLifes(1);
    p.OnOut();
    EXPECT_EQ(ai.st, "player out life:0");
    EXPECT_FALSE(ai.gameObject().activeSelf());

    // This controller never gets InitPlayer, so Play has to report the missing fighter and return
    // without using it.
    engine::GameObject* lone = engine::Instantiate(AIControl::kTemplate);
    lone->GetComponent<AIControl>()->Play();
    EXPECT_TRUE(Logged("no aiPlayer"));
}

TEST_F(AIControlTest, AFighterOnASlabOverheadIsReachedAroundTheSlabNotThroughIt) {
    Ground({0, 0, 0}, {40, 2, 4});
    // The slab spans x from -2 to 2 and y from 2.6 to 3, so a target position beyond 2 on either
    // side is clear of it.
    Stand({0, 3, 0}, {4, 0.4f, 4});
    Player& p = Fighter({-0.5f, 0.05f, 0}, 0);
    Player& onTop = Fighter({0.5f, 3.05f, 0}, 1);
    AIControl& ai = AI(p, 0.5f, false);
    Frames(40);
    ASSERT_TRUE(onTop.IsGround());
    ASSERT_TRUE(ai.Attack());
    EXPECT_EQ(ai.st, "move aiming...") << "a detour, not a dash into the slab's underside";
    EXPECT_GT(std::abs(ai._tgPosition.x), 2) << "beside the slab";
    // Left to itself it gets there.
    ai.Stop();
    p.StopAiming();
    ai.Play();
    bool reached = false;
    for (int f = 0; f < 60 * 15 && !reached; ++f) {
        Frames(1);
        // Either a hit on the upper fighter or standing at the slab's height counts as getting
        // there; 2.9 is just under its top at 3.
        reached = onTop.state().total_damageTaken > 0 || (p.IsGround() && p.transform().position().y > 2.9f);
    }
    EXPECT_TRUE(reached);
    // With nothing in the way the same pair is simply attacked.
    Halt(ai, p);
    p.transform().SetPosition({-0.5f, 0.05f, 0});
    onTop.transform().SetPosition({4, 0.05f, 0});
    Frames(30);
    ASSERT_TRUE(ai.Attack());
    EXPECT_EQ(ai.st, "attack charging...");
}

TEST_F(AIControlTest, APairTradingAttacksWithoutAHitBreaksOffForAWhile) {
    Ground({0, 0, 0}, {40, 2, 4});
    Player& p = Fighter({-1, 0.05f, 0}, 0);
    Player& target = Fighter({1, 0.05f, 0}, 1);
    AIControl& ai = AI(p, 1, false);
    Frames(40);
    // Puts both fighters back two units apart before each attack, so that earlier dashes do not
    // change the distance. The result is false when Attack finds nobody to go for.
    auto again = [&] {
        Halt(ai, p);
        p.transform().SetPosition({-1, 0.05f, 0});
        target.transform().SetPosition({1, 0.05f, 0});
        return ai.Attack();
    };
    // Attacks that never land (the target cannot be hit), about one a second.
    target.state().invisible = true;
    float start = engine::Time::time();
    // Attacks are started only up to half a second before the limit. The half second after the
    // loop then makes sure the limit has passed when the next attack is refused.
    while (engine::Time::time() - start < AIControl::kBreakOffAfter - 0.5f) {
        ASSERT_TRUE(again());
        Seconds(0.9f);
    }
    Seconds(0.5f);
    EXPECT_FALSE(again()) << "no one else to go for: the loop moves to safety instead";
    EXPECT_EQ(ai._shunned.get(), &target.transform());
    Seconds(AIControl::kBreakOffFor + 0.1f);
    EXPECT_TRUE(again()) << "the break is over";

    // A hit either way keeps the duel going (counted here; the target still cannot be thrown).
    ai._duelTarget = nullptr;
    start = engine::Time::time();
    // Runs a full second past the limit that ended the duel above. The 5 points of damage added
    // each round are all that keeps Attack from refusing.
    while (engine::Time::time() - start < AIControl::kBreakOffAfter + 1) {
        p.state().totalDamageDealt += 5;
        ASSERT_TRUE(again());
        Seconds(0.9f);
    }
}

TEST_F(AIControlTest, AfterWaitingWithNothingToDoItHeadsForTheStandNearestAFarFighter) {
    // Four stands, each 4 wide with their middles 10 apart, leave gaps of 6. The opponent is on
    // the first and the other fighter on the last.
    for (float x : {-10.0f, 0.0f, 10.0f, 20.0f}) Stand({x, 0, 0}, {4, 1, 4});
    Player& p = Fighter({-10, 0.05f, 0}, 0);
    Player& far = Fighter({20, 0.05f, 0}, 1);
    AIControl& ai = AI(p, 1, false);
    Frames(40);
    ASSERT_FALSE(ai.Attack()) << "30 units away: out of sight for an attack";
    ai.MoveToSafe(nullptr);
    EXPECT_NEAR(ai._tgPosition.x, -10, 1e-3f) << "without anyone to seek: the nearest stand";
    Halt(ai, p);
    Frames(10);
    ai.MoveToSafe(&far.transform());
    // The stands at 20 and 10 are nearer to the far fighter but 30 and 20 units from the opponent.
    // The one at 0 is 10 units away and is the one expected.
    EXPECT_NEAR(ai._tgPosition.x, 0, 1e-3f) << "the stand in reach nearest the far fighter";
}

}  // namespace
