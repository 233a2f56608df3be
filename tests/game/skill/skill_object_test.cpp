// The generic skill object: level scaling through a real hit, projectiles meeting platforms,
// multi-hit auras, Self skills on a knocked owner, mines, delayed blasts and lifetimes.
#include <cmath>
#include <vector>

#include "engine/physics/collider.hpp"
#include "game/skill/skill_hit_box.hpp"
#include "game/skill/skill_trigger_on_contact.hpp"
#include "tests/game/skill/skill_test_support.hpp"

using namespace gameplay;
using engine::Vector3;
using nlohmann::json;
using skill_test::SkillEngineTest;

namespace {

// Builds the two template sections that TestTemplate registers. At speed 10 for 3 seconds it can
// fly 30 units, and its hit sphere reaches 0.3 from its centre, which the platform test relies on.
json Projectile(float damage, bool thru = false) {
    return {{"Skill", {{"skillType", "NoTarget"}, {"_damagePoint", damage}, {"_atkImpact", 2}, {"_speed", 10},
                       {"_lifeTime", 3}, {"_thruObjects", thru}, {"_impactParticle", {{"burst", 4}, {"destroyAfter", 5}}}}},
            {"SkillHitBox", {{"shape", "sphere"}, {"radius", 0.3}}}};
}

// The aura passes through objects, so that touching the ground around its owner cannot end it
// before its lifetime does.
json Aura(float delay, float life) {
    return {{"Skill", {{"skillType", "Self"}, {"_damagePoint", 1}, {"_atkImpact", 1}, {"_isMultipleHits", true},
                       {"_multiHitDelay", delay}, {"_lifeTime", life}, {"_thruObjects", true}}},
            {"SkillHitBox", {{"shape", "sphere"}, {"radius", 1.5}}}};
}

class SkillObjectTest : public SkillEngineTest {
protected:
    // The listener appends to both vectors in one call, so the same index in each means the same
    // hit.
    void SetUp() override {
        SkillEngineTest::SetUp();
        player::PlayerEvent::AttackHit.Add([this](float d, bool) {
            hits.push_back(d);
            hitTimes.push_back(engine::Time::time());
        });
    }
    std::vector<float> hits;
    std::vector<float> hitTimes;
};

// The expected damage is the skill's scaled part plus the fixture's attack of 10. At level 1 that
// is 20 + 10 = 30, and at level 11 the skill's part has grown sixfold, 120 + 10 = 130.
struct LevelCase {
    int level;
    float expected;
};

TEST_F(SkillObjectTest, HitDamageScalesWithLevelAndAddsTheAttackersAttack) {
    Arena();
    auto data = TestTemplate(9001, Projectile(20));
    for (LevelCase c : {LevelCase{1, 30}, LevelCase{11, 130}}) {
        SCOPED_TRACE(c.level);
        Player& a = Fighter({-3, 0.05f, 0}, 0);
        Player& b = Fighter({1, 0.05f, 0}, 1);
        // The attacker faces away from its rival, yet the projectile flies right, because Spawn
        // takes its direction from its own argument and not from the fighter.
        a.SetFaceDirection({-1, 0, 0});
        b.SetFaceDirection({1, 0, 0});
        Frames(20);
        // Clears only the damages, so that hits[0] belongs to this level. This test does not read
        // hitTimes.
        hits.clear();
        Skill& s = Spawn(*data, &a, a.center(), {1, 0, 0}, c.level);
        // The handle turns false once the skill object is gone, so the end of the skill can be
        // checked without touching the reference s.
        engine::Ref<Skill> ref(&s);
        EXPECT_FLOAT_EQ(s.GetDamagePoint(), c.expected);
        // The 4 is the fighter's own impact, added to the skill's level-scaled impact just as
        // attack is added to damage.
        EXPECT_FLOAT_EQ(s.GetImpactPoint(), SkillManager::ImpactByLevel(c.level, 2) + 4);
        // FramesUntil gives -1 when the frames run out. The fighters stand 4 units apart, about
        // 0.4 seconds of flight, so 120 frames leave ample room.
        ASSERT_GE(FramesUntil([&] { return !hits.empty(); }, 120), 0);
        EXPECT_FLOAT_EQ(hits[0], c.expected);
        EXPECT_FLOAT_EQ(b.state().total_damageTaken, c.expected);
        EXPECT_EQ(a.state().total_damageTaken, 0) << "the owner is never hit by its own skill";
        EXPECT_EQ(b.state().lastAttackerID, 0);
        Frames(10);
        EXPECT_FALSE(ref) << "a single-hit skill ends at its first hit and goes";
        // A new pair is needed for the next level, because total_damageTaken adds up over a
        // fighter's life and is compared as an absolute value.
        engine::Destroy(&a.gameObject());
        engine::Destroy(&b.gameObject());
        Frames(1);
    }
}

struct ThrowCase {
    const char* direction;
    Vector3 expected;  // the sign of each axis of the throw (0: not checked)
};

TEST_F(SkillObjectTest, AHitThrowsAlongItsImpactDirection) {
    for (ThrowCase c : {ThrowCase{"Facing", {1, 0, 0}}, ThrowCase{"Up", {0, 1, 0}}, ThrowCase{"Down", {0, -1, 0}},
                        ThrowCase{"Center", {1, 0, 0}}}) {
        SCOPED_TRACE(c.direction);
        json t = Projectile(5);
        t["Skill"]["_impactDirection"] = c.direction;
        t["Skill"]["_atkImpact"] = 30;
        // The same id is registered again for each direction, so the test relies on the new
        // template replacing the previous one.
        auto data = TestTemplate(9003, t);
        // In the air, so that nothing stops the throw whichever way it goes.
        Player& a = Fighter({-3, 6, 0}, 0);
        Player& b = Fighter({0, 6, 0}, 1);
        // Starting 1.5 to the left of the rival's centre makes both Facing and Center throw to the
        // right: one follows the flight, the other points from the skill towards the rival.
        Spawn(*data, &a, b.center() - Vector3(1.5f, 0, 0), {1, 0, 0}, 1);
        Vector3 v{0};
        // Both conditions are needed: a falling fighter gains speed without a hit, and damage
        // alone does not show the throw. The lambda leaves the velocity of the matching frame in v
        // for the checks below.
        ASSERT_GE(FramesUntil([&] {
                      v = Body(b).velocity();
                      return b.state().total_damageTaken > 0 && engine::Magnitude(v) > 3;
                  },
                              120),
                  0);
        if (c.expected.x != 0) {
            EXPECT_GT(v.x * c.expected.x, 2);
        } else {
            // For Up and Down a zero x means a straight throw, so sideways speed must stay small.
            // Only a zero y goes unchecked.
            EXPECT_LT(std::abs(v.x), 0.5f);
        }
        if (c.expected.y > 0) {
            EXPECT_GT(v.y, 2);
        } else if (c.expected.y < 0) {
            EXPECT_LT(v.y, -2);
        }
        engine::SceneManager::Reset();
        Frames(1);
    }
}

TEST_F(SkillObjectTest, ProjectileEndsOnAPlatformUnlessItPassesThroughObjects) {
    Ground({0, 4, 0}, {1, 2, 2});  // a platform from x = -0.5 to 0.5, y = 2 to 4
    for (bool thru : {false, true}) {
        SCOPED_TRACE(thru);
        auto data = TestTemplate(thru ? 9003 : 9002, Projectile(5, thru));
        Skill& s = Spawn(*data, nullptr, {-3, 3, 0});
        engine::Ref<Skill> ref(&s);
        // 40 frames at 10 units a second carry it far past the platform if nothing stops it.
        int frames = FramesUntil([&] { return s.isSkillEnded(); }, 40);
        if (!thru) {
            ASSERT_GE(frames, 0);
            ASSERT_TRUE(ref);
            float x = s.transform().position().x;
            EXPECT_LT(x, -0.5f);
            // The sphere should touch the left face at -0.5 when its centre is near -0.5 - 0.3 =
            // -0.8. The range leaves room for the distance covered in a physics step, 10 * 0.02 =
            // 0.2.
            EXPECT_GT(x, -1.2f);
            // The impact object is found under the name of its template field. Its destroyAfter of
            // 5 seconds keeps it in the scene long enough to be inspected.
            engine::GameObject* impact = engine::GameObject::Find("_impactParticle");
            ASSERT_NE(impact, nullptr);
            EXPECT_NEAR(impact->transform().position().x, x, 0.05f) << "the impact shows at the hit box";
            Frames(10);
            EXPECT_FALSE(ref) << "removed after its destroy delay";
        } else {
            EXPECT_EQ(frames, -1);
            ASSERT_TRUE(ref);
            // Forty frames carry it about 6.7 units, from -3 to roughly 3.7, so 2.5 is well beyond
            // the platform's right face.
            EXPECT_GT(s.transform().position().x, 2.5f);
            engine::Destroy(&s.gameObject());
            Frames(1);
        }
    }
}

TEST_F(SkillObjectTest, MultiHitAuraHitsAFighterInsideEveryDelayForItsLifetime) {
    Arena();
    auto data = TestTemplate(9004, Aura(0.25f, 2.0f));
    Player& a = Fighter({-0.4f, 0.05f, 0}, 0);
    Player& b = Fighter({0.5f, 0.05f, 0}, 1);
    a.SetFaceDirection({-1, 0, 0});
    b.SetFaceDirection({1, 0, 0});
    b.state().blow_mult = 0;  // stays where it stands, inside the aura
    Frames(20);
    float start = engine::Time::time();
    Skill& s = Spawn(*data, &a, a.center());
    engine::Ref<Skill> ref(&s);
    // The extra 0.4 seconds after the 2 second lifetime give the ended skill time to be removed.
    Seconds(2.4f);
    EXPECT_FALSE(ref);
    // Hits land in physics steps (0.02 s) after a pause counted in frames (1/60 s).
    ASSERT_GE(hitTimes.size(), 7u);
    // With exact pauses of 0.25, hits fall at 0, 0.25 and so on up to 2.0, which makes 9. With the
    // longest allowed gap of 0.29 only 7 fit.
    EXPECT_LE(hitTimes.size(), 9u);
    for (std::size_t i = 1; i < hitTimes.size(); ++i) {
        float gap = hitTimes[i] - hitTimes[i - 1];
        EXPECT_GE(gap, 0.25f - 0.02f);
        EXPECT_LE(gap, 0.25f + 0.04f);
    }
    EXPECT_LT(hitTimes.front() - start, 0.05f);
    EXPECT_LE(hitTimes.back() - start, 2.0f + 1e-3f);
    EXPECT_EQ(a.state().total_damageTaken, 0);
}

TEST_F(SkillObjectTest, SelfSkillKeepsToItsOwnersCentreWhileTheOwnerIsKnocked) {
    Arena();
    auto data = TestTemplate(9005, Aura(0.25f, 3.0f));
    Player& a = Fighter({0, 0.05f, 0}, 0);
    Frames(20);
    Skill& s = Spawn(*data, &a, a.center());
    Frames(2);
    Vector3 before = a.center();
    a.GotDamage(engine::Normalized(Vector3(1, 1, 0)), 120, 10, false, 1);
    float worst = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // One physics step of travel at the current speed, with a little slack. At speed 10 the
        // aura may trail by 0.21 + 0.02 = 0.23.
        float allowed = engine::Magnitude(Body(a).velocity()) * 0.021f + 0.02f;
        float off = engine::Distance(s.transform().position(), a.center());
        // Since worst starts at 0, it stays there as long as no frame exceeds its allowance, and
        // the final check then holds.
        worst = std::max(worst, off - allowed);
    }
    EXPECT_GT(engine::Distance(a.center(), before), 2.0f) << "the owner really was thrown";
    EXPECT_LE(worst, 0.0f) << "at most one physics step behind the owner's centre";
}

struct MineCase {
    const char* who;
    float expectedTrigger;  // seconds
};

TEST_F(SkillObjectTest, MineWaitsHarmlessThenTriggersOnARivalOrAtTheEndOfItsWait) {
    Arena();
    // The mine has two lifetimes: the trigger's 1 second is the longest wait, and the skill's 0.3
    // seconds is what remains once it has triggered.
    json mine = {{"Skill", {{"skillType", "NoTarget"}, {"_damagePoint", 5}, {"_lifeTime", 0.3}, {"_thruObjects", true}}},
                 {"Rigidbody", {{"isKinematic", false}, {"useGravity", true}}},
                 {"SkillHitBox", {{"shape", "sphere"}, {"radius", 0.8}}},
                 {"Solid", {{"shape", "sphere"}, {"radius", 0.1}}},
                 {"SkillTriggerOnContact", {{"radius", 0.6}, {"triggerLayer", {2}}, {"lifeTime", 1}}}};
    auto data = TestTemplate(9006, mine);
    // A mine on its owner must wait as long as one that nobody touches, while one placed on the
    // rival must trigger at once.
    for (MineCase c : {MineCase{"nobody", 1}, MineCase{"owner", 1}, MineCase{"rival", 0}}) {
        SCOPED_TRACE(c.who);
        Player& owner = Fighter({-3, 0.05f, 0}, 0);
        Player& rival = Fighter({3, 0.05f, 0}, 1);
        Frames(10);
        Vector3 at = std::string(c.who) == "owner" ? owner.center() : std::string(c.who) == "rival" ? rival.center()
                                                                                                 : Vector3(0, 0.3f, 0);
        Skill& s = Spawn(*data, &owner, at);
        auto* trigger = s.GetComponent<SkillTriggerOnContact>();
        float start = engine::Time::time();
        int frames = FramesUntil([&] { return trigger->triggered(); }, 120);
        ASSERT_GE(frames, 0);
        float took = engine::Time::time() - start;
        EXPECT_NEAR(took, c.expectedTrigger, 0.05f);
        if (c.expectedTrigger > 0) {
            EXPECT_TRUE(s.damageable);
            // The tolerance covers the frame or so (1/60 s) that may already have been taken off
            // the lifetime.
            EXPECT_NEAR(s._lifeTime, 0.3f, 0.03f) << "its own lifetime comes back when it triggers";
        }
        engine::Destroy(&s.gameObject());
        engine::Destroy(&owner.gameObject());
        engine::Destroy(&rival.gameObject());
        Frames(1);
    }
}

TEST_F(SkillObjectTest, WaitingMineHoldsItsLifetimeAndIsHarmless) {
    Arena();
    json mine = {{"Skill", {{"skillType", "NoTarget"}, {"_damagePoint", 5}, {"_lifeTime", 0.3}}},
                 {"SkillHitBox", {{"shape", "sphere"}, {"radius", 0.8}}},
                 {"SkillTriggerOnContact", {{"radius", 0.6}, {"lifeTime", 2}}}};
    auto data = TestTemplate(9007, mine);
    Skill& s = Spawn(*data, nullptr, {0, 0.3f, 0});
    Seconds(1);
    EXPECT_FALSE(s.isSkillEnded());
    EXPECT_FALSE(s.damageable);
    // The skill's own lifetime is only 0.3, so a value above 0.9 shows that the wait governs it.
    // After 1 of the 2 seconds, a remainder of about 1 passes.
    EXPECT_GT(s._lifeTime, 0.9f);
}

TEST_F(SkillObjectTest, NegativeLifetimeNeverEndsByTime) {
    json j = Projectile(5);
    j["Skill"]["_lifeTime"] = -1;
    // At rest and high above the origin, it meets nothing that could end it, so only time is
    // tested. The 5 seconds outlast the usual lifetime of 3.
    j["Skill"]["_speed"] = 0;
    auto data = TestTemplate(9008, j);
    Skill& s = Spawn(*data, nullptr, {0, 10, 0});
    Seconds(5);
    EXPECT_FALSE(s.isSkillEnded());
}

TEST_F(SkillObjectTest, DelayedBlastDealsNothingUntilItTriggers) {
    Arena();
    auto nova = SkillLibrary::Get(1010);
    ASSERT_TRUE(nova);
    Player& a = Fighter({-0.8f, 0.05f, 0}, 0);
    Player& b = Fighter({0.8f, 0.05f, 0}, 1);
    a.SetFaceDirection({-1, 0, 0});
    b.SetFaceDirection({1, 0, 0});
    Frames(20);
    float start = engine::Time::time();
    Spawn(*nova, &a, a.center());
    ASSERT_GE(FramesUntil([&] { return !hits.empty(); }, 120), 0);
    // The blast's delay is 0.45 seconds. The small margin below it absorbs float rounding, and the
    // one above allows three frames.
    EXPECT_GE(hitTimes[0] - start, 0.45f - 1e-3f);
    EXPECT_LT(hitTimes[0] - start, 0.45f + 0.05f);
}

}  // namespace
