// Frost Spike, Invisible (Vanish) and Steel Titan from their real templates, each made anew and
// taken from kept copies (as a fighter's skill slots take them).
#include "engine/physics/box_collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/fighter/player_character.hpp"
#include "game/skill/skill_frost_spike.hpp"
#include "game/skill/skill_invisible.hpp"
#include "game/skill/skill_pool.hpp"
#include "game/skill/skill_steel_titan.hpp"
#include "tests/game/skill/skill_test_support.hpp"

using namespace gameplay;
using engine::Vector3;
using skill_test::SkillEngineTest;

namespace {

// Runs each test twice, by the bool parameter: false makes every skill object anew, true takes it
// from a SkillPool. The expectations are the same for both, so a kept copy that comes back with
// leftover state shows up as a failure in the Kept run only.
class SpecialSkillTest : public SkillEngineTest, public testing::WithParamInterface<bool> {
protected:
    bool kept() const { return GetParam(); }
    // Stands in for a fighter's skill slot. The pool is made on the first kept use and then serves
    // all fighters of the test. Take receives no owner, so the owner is set right after it, before
    // any frame runs.
    Skill& Use(const SkillTemplateData& data, Player* owner, Vector3 at) {
        if (!kept()) return Spawn(data, owner, at);
        if (!pool) pool = &engine::GameObject::Create("Pool").AddComponent<SkillPool>();
        engine::GameObject* go = pool->Take(data.path, at, engine::LookRotation({1, 0, 0}));
        EXPECT_NE(go, nullptr);
        auto* s = go->GetComponent<Skill>();
        s->SetOwner(owner);
        return *s;
    }
    // Kept copies are all back, ready, once their parts have ended.
    void ExpectAllBack(const SkillTemplateData& data) {
        // Without a pool there is nothing to check. The test for more than zero copies keeps the
        // comparison below from passing as 0 equals 0.
        if (pool) {
            EXPECT_GT(pool->copies(), 0);
            EXPECT_EQ(pool->ready(data.path), pool->copies());
        }
    }
    SkillPool* pool = nullptr;
};

float Opacity(Player& p) { return p.playerCharacter->m_renderer()->sharedMaterial(0)->GetFloat("_Alpha"); }

TEST_P(SpecialSkillTest, FrostSpikeOverThePitFallsWithItsLifetimeFrozenAndEndsBelowMinusTen) {
    Arena();
    auto spike = SkillLibrary::Get(1006);
    ASSERT_TRUE(spike);
    Player& a = Fighter({4, 0.05f, 0});
    Skill& s = Use(*spike, &a, {8, 20, 0});  // nothing below: the pit
    engine::Ref<Skill> ref(&s);
    // Read before any frame has run, so this is the full lifetime that the fall must leave
    // untouched.
    const float life = s._lifeTime;
    auto* box = s.GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    Frames(2);
    EXPECT_FALSE(box->enabled()) << "harmless while falling";
    // Falling 30 units at 9 a second takes longer than the spike's whole lifetime.
    ASSERT_GT(30.0f / 9.0f, life);
    // Starts above the spawn height of 20, so the first frame already replaces it.
    float lowest = 100;
    // The lambda runs its checks on every frame of the wait, not just at the end. It stops if the
    // object is already destroyed, since reading through s would then be invalid. The limit of 400
    // frames is about 6.7 s, twice the 3.3 s the fall needs.
    int frames = FramesUntil([&] {
        if (!ref) return true;
        // Held at every physics step; a frame between two steps may take one frame's time off.
        EXPECT_NEAR(s._lifeTime, life, 2.0f / 60);
        lowest = std::min(lowest, s.transform().position().y);
        return s.isSkillEnded();
    }, 400);
    ASSERT_GE(frames, 0);
    EXPECT_LT(lowest, -10.0f);
    // At 9 units a second one frame moves the spike 0.15 units, so the half unit leaves room for
    // about three frames.
    EXPECT_GT(lowest, -10.5f) << "it ends as it passes -10";
}

TEST_P(SpecialSkillTest, FrostSpikeSlidesOffAnEdgeFallsAndResumesWithTheLifetimeLeft) {
    Arena();                                // ground to x = 5
    // With its centre at y = -3 and a height of 1, its top is at -2.5, which is why a landing
    // below is recognised by a height under -2.
    Ground({8, -3, 0}, {6, 1, 4});          // a lower platform from x = 5 to 11
    auto spike = SkillLibrary::Get(1006);
    Player& a = Fighter({-4, 0.05f, 0});
    Skill& s = Use(*spike, &a, {3.5f, 0.8f, 0});
    auto* fs = s.GetComponent<Skill_FrostSpike>();
    ASSERT_GE(FramesUntil([&] { return fs->_isGround; }, 60), 0);
    ASSERT_GE(FramesUntil([&] { return s.transform().position().y < -0.5f; }, 120), 0) << "slides off the edge";
    // Sampled when the spike is already falling, so it is the frozen value, and _prevLifeTimes
    // must hold the same amount.
    float left = s._lifeTime;
    EXPECT_GT(left, 0);
    EXPECT_NEAR(fs->_prevLifeTimes, left, 0.02f);
    // Ground contact alone could still mean the upper floor, so the height is checked too. An
    // ended skill also stops the wait, and the next expectation then tells the two outcomes apart.
    auto landed = [&] { return (fs->_isGround && s.transform().position().y < -2) || s.isSkillEnded(); };
    ASSERT_GE(FramesUntil(landed, 120), 0);
    EXPECT_FALSE(s.isSkillEnded()) << "landed on the lower platform";
    EXPECT_NEAR(s._lifeTime, left, 0.04f) << "no lifetime was spent falling";
    float x = s.transform().position().x;
    // 15 frames are a quarter of a second, so once the clock runs again more than 0.2 s of
    // lifetime must be gone.
    Frames(15);
    EXPECT_GT(s.transform().position().x, x + 1) << "sliding again";
    EXPECT_LT(s._lifeTime, left - 0.2f);
}

// Both fighters vanish at about the same time, but only the first one uses the skill again, two
// seconds later. The second use must add its lifetime to the running effect, so the first fighter
// stays hidden for twice the lifetime while the other returns after one.
TEST_P(SpecialSkillTest, TwoInvisibleUsesExtendOneEffectAndOtherFightersAreOnTheirOwn) {
    Arena();
    auto vanish = SkillLibrary::Get(1017);
    ASSERT_TRUE(vanish);
    Player& a = Fighter({-2, 0.05f, 0}, 0);
    Player& c = Fighter({2, 0.05f, 0}, 1);
    Frames(10);
    Skill& first = Use(*vanish, &a, a.center());
    const float life = first._lifeTime;
    Use(*vanish, &c, c.center());
    Frames(2);
    EXPECT_TRUE(a.state().invisible);
    EXPECT_NEAR(Opacity(a), 0.4f, 1e-6f);
    // A hit that passes through is reported as -1, which differs from a hit that lands for 0
    // damage, and it leaves the damage total alone.
    EXPECT_EQ(a.GotDamage({1, 0, 0}, 30, 5, false, 1), -1) << "every hit passes through";
    EXPECT_EQ(a.state().total_damageTaken, 0);
    Seconds(2);
    Use(*vanish, &a, a.center());
    Frames(2);
    ASSERT_NE(Skill_Invisible::Instance(a), nullptr);
    EXPECT_EQ(a.GetComponentsInChildren<Skill_Invisible>().size(), 1u) << "one effect, extended";

    // Two seconds have passed already, so this wait ends about 0.1 s after a single lifetime.
    Seconds(life - 2 + 0.1f);  // the other fighter's single use is over
    EXPECT_FALSE(c.state().invisible);
    EXPECT_NEAR(Opacity(c), 1, 1e-6f);
    EXPECT_TRUE(a.state().invisible);

    // The waits so far add up to life + 0.1, so this one ends 0.15 s short of 2 * life, give or
    // take the few single frames in between. The 0.3 s that follow then cross the end.
    Seconds(2 * life - (life + 0.1f) - 0.15f);  // just before twice the lifetime from the first use
    EXPECT_TRUE(a.state().invisible);
    Seconds(0.3f);
    EXPECT_FALSE(a.state().invisible);
    EXPECT_NEAR(Opacity(a), 1, 1e-6f);
    // Gives the effect's parts time to end, because copies count as ready only after that.
    Seconds(0.5f);
    ExpectAllBack(*vanish);
    Use(*vanish, &c, c.center());
    Frames(2);
    EXPECT_TRUE(c.state().invisible) << "a use after all that vanishes again";
    EXPECT_EQ(Skill_Invisible::Instance(a), nullptr);
}

TEST_P(SpecialSkillTest, SteelTitanTakesATenthOfTheDamageAndIsNotMoved) {
    Arena();
    auto titan = SkillLibrary::Get(1011);
    ASSERT_TRUE(titan);
    Player& a = Fighter({0, 0.05f, 0}, 0);
    Frames(20);
    Skill& s = Use(*titan, &a, a.center());
    const float life = s._lifeTime;
    Frames(2);
    EXPECT_FLOAT_EQ(a.state().damage_mult, 0.1f);
    EXPECT_FLOAT_EQ(a.state().weight_mult, 0.5f);
    Vector3 at = a.transform().position();
    // 50 points times the multiplier of 0.1 give 5, both as the returned damage and in the
    // fighter's total.
    EXPECT_FLOAT_EQ(a.GotDamage(engine::Normalized(Vector3(1, 1, 0)), 50, 20, false, 1), 5);
    EXPECT_FLOAT_EQ(a.state().total_damageTaken, 5);
    Frames(30);
    EXPECT_LT(engine::Distance(a.transform().position(), at), 1e-3f);
    EXPECT_FALSE(a.IsKnocked());

    auto steel = a.playerCharacter->GetMaterial(Skill_SteelTitan::kMaterialSlot);
    ASSERT_TRUE(steel);
    Seconds(1.3f);
    EXPECT_FLOAT_EQ(steel->GetFloat("_Alpha"), 15) << "full strength after 1.25 s";
    // The two factors must cancel out: with _Alpha at 15 the base colour's w has to be 1/15.
    EXPECT_NEAR(steel->GetFloat("_Alpha") * steel->GetColor("_BaseColor").w, 1, 1e-5f);

    Seconds(life - 1.3f - 0.5f);
    Use(*titan, &a, a.center());  // a second use while it runs adds its lifetime
    Seconds(1);
    EXPECT_FLOAT_EQ(a.state().damage_mult, 0.1f);
    // One second plus a whole lifetime have now passed since the second use, so the added time is
    // spent as well and all three multipliers must be back at 1.
    Seconds(life);
    EXPECT_FLOAT_EQ(a.state().damage_mult, 1);
    EXPECT_FLOAT_EQ(a.state().weight_mult, 1);
    EXPECT_FLOAT_EQ(a.state().blow_mult, 1);
    EXPECT_NE(a.playerCharacter->GetMaterial(Skill_SteelTitan::kMaterialSlot), steel);
    ExpectAllBack(*titan);

    // Used again afterwards, it works again from the start: steel, fading in from clear.
    Use(*titan, &a, a.center());
    Frames(2);
    EXPECT_FLOAT_EQ(a.state().damage_mult, 0.1f);
    auto again = a.playerCharacter->GetMaterial(Skill_SteelTitan::kMaterialSlot);
    ASSERT_TRUE(again);
    // The finished fade stood at 15, so a value under 1 after two frames shows that the fade began
    // again instead of carrying on from the last use.
    EXPECT_LT(again->GetFloat("_Alpha"), 1);
    Seconds(life + 0.5f);
    EXPECT_FLOAT_EQ(a.state().damage_mult, 1);
    ExpectAllBack(*titan);
}

// testing::Bool() yields false and true, and the lambda turns them into the test name endings
// MadeAnew and Kept.
INSTANTIATE_TEST_SUITE_P(MadeAnewOrKept, SpecialSkillTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Kept" : "MadeAnew"; });

}  // namespace
