// Skill slots and uses: cooldowns by level and rarity, refusals, the knock that restarts a
// cooldown, god mode, targeting, the fire and end events and the time-out.
#include <cmath>

#include "game/fighter/cooldown.hpp"
#include "game/fighter/player_character.hpp"
#include "game/skill/skill_pool.hpp"
#include "tests/game/skill/skill_test_support.hpp"

using namespace gameplay;
using engine::Vector3;
using nlohmann::json;
using skill_test::SkillEngineTest;

namespace {

// Builds a template for a small sphere shot with speed 8, damage 5 and a lifetime of 2 s. Unless a
// clip is passed in, it fires at 0.1 s and ends the use at 0.4 s of a 0.5 s clip. The waits in the
// tests below are chosen around those two times.
json Shot(const char* type, int rarity = 1, float cooldown = 10, json clip = nullptr) {
    json j = {{"Skill", {{"skillType", type}, {"rarity", rarity}, {"cooldownTimes", cooldown}, {"_damagePoint", 5},
                         {"_speed", 8}, {"_lifeTime", 2}}},
              {"SkillHitBox", {{"shape", "sphere"}, {"radius", 0.3}}}};
    j["Skill"]["skillAnimation"] = clip.is_null() ? json{{"name", "test_cast"},
                                                          {"length", 0.5},
                                                          {"events", {{{"time", 0.1}, {"function", "FireSkill"}},
                                                                      {{"time", 0.4}, {"function", "SkillEnd"}}}}}
                                                  : clip;
    return j;
}

class PlayerSkillTest : public SkillEngineTest {
protected:
    // The base set-up comes first, then the ground. The listener counts UseSkill events, so a
    // refused use can be told from an accepted one.
    void SetUp() override {
        SkillEngineTest::SetUp();
        Arena();
        player::PlayerEvent::UseSkill.Add([this] { ++uses; });
    }
    // A released fighter whose slot 0 holds `data` at `lv`, ready (not cooling down).
    Player& Armed(std::shared_ptr<const SkillTemplateData> data, Vector3 at = {-2, 0.05f, 0}, int id = 0, int lv = 1) {
        // The slot is filled before Play, since Play puts the filled slots on cooldown. The 20
        // frames let the fighter settle on the ground, and finishing the cooldown then makes slot
        // 0 usable at once.
        Player& p = Fighter(at, id, false);
        Skills(p).SetSlot(0, std::move(data), lv);
        p.Play();
        Frames(20);
        Skills(p).GetCooldown(0)->FinishCooldown();
        return p;
    }
    int uses = 0;
};

// One row of the cooldown table: the time expected for a template whose base cooldown is 10.
struct CooldownCase {
    int rarity;
    int level;
    float expected;
};

// At level 1 a base of 10 gives 10.1 for rarity 1 as well as 3. At level 4 rarities 1 and 2 both
// drop to 5.1, while rarity 3 goes down to 3.8895. Filling slot 2 after slot 0 also shows that the
// list grows to three with an empty slot between, and that indexes outside it, 3 and -1, give
// null.
TEST_F(PlayerSkillTest, SlotCooldownFollowsLevelAndRarity) {
    Player& p = Fighter({0, 0.05f, 0});
    int id = 9100;
    for (CooldownCase c : {CooldownCase{1, 1, 10.1f}, CooldownCase{1, 4, 5.1f}, CooldownCase{2, 4, 5.1f},
                           CooldownCase{3, 4, 3.8895f}, CooldownCase{3, 1, 10.1f}}) {
        SCOPED_TRACE(testing::Message() << "rarity " << c.rarity << " level " << c.level);
        // The id is raised before use, so the five cases get templates 9101 to 9105 instead of
        // sharing one.
        Skills(p).SetSlot(0, TestTemplate(++id, Shot("NoTarget", c.rarity, 10)), c.level);
        EXPECT_NEAR(Skills(p).GetSlotInfo(0)->cooldownTime, c.expected, 1e-3f);
    }
    // The collection's handle finds the same template.
    Skills(p).SetSlot(2, SkillManager::GetSkillByID(1001), 4);
    ASSERT_NE(Skills(p).GetSkill(2), nullptr);
    EXPECT_EQ(Skills(p).GetSkill(2)->id, 1001);
    EXPECT_EQ(Skills(p).slotCount(), 3);
    EXPECT_EQ(Skills(p).GetSkill(1), nullptr) << "slots in between stay empty";
    EXPECT_EQ(Skills(p).GetCooldown(1), nullptr);
    EXPECT_EQ(Skills(p).GetCooldown(2)->_name, "Fireball");
    EXPECT_EQ(Skills(p).GetSkill(3), nullptr);
    EXPECT_EQ(Skills(p).GetSkill(-1), nullptr);
}

// Setting a slot leaves it ready; it is Play that starts the cooldown. The wait of 2.2 s covers
// the base of 2 s with a little to spare.
TEST_F(PlayerSkillTest, EveryBattleStartsWithTheSkillsCoolingDown) {
    Player& p = Fighter({0, 0.05f, 0}, 0, false);
    Skills(p).SetSlot(0, TestTemplate(9110, Shot("NoTarget", 1, 2)), 1);
    EXPECT_FALSE(Skills(p).GetCooldown(0)->isCoolingDown);
    p.Play();
    EXPECT_TRUE(Skills(p).GetCooldown(0)->isCoolingDown);
    EXPECT_FALSE(Skills(p).UseSkill(0));
    Seconds(2.2f);
    EXPECT_TRUE(Skills(p).UseSkill(0));
}

// Follows one use along its clip: the target and the hover are set at once, the object appears at
// the fire event, and the end event gives gravity back and starts the cooldown.
TEST_F(PlayerSkillTest, UseFiresAtTheClipsEventAndEndsWithTheSlotsCooldown) {
    Battle();
    Player& a = Armed(TestTemplate(9111, Shot("Closed")));
    Player& b = Fighter({4, 0.05f, 0}, 1);
    Frames(5);
    PlayerSkill& ps = Skills(a);
    ASSERT_TRUE(ps.UseSkill(0));
    EXPECT_TRUE(ps.isUsing);
    EXPECT_EQ(uses, 1);
    EXPECT_EQ(ps.target.get(), &b.transform());
    EXPECT_FALSE(a.IsAttackable()) << "a fighter using a skill does nothing else";
    EXPECT_FALSE(Body(a).useGravity()) << "it hovers";
    EXPECT_EQ(ps.lastFired(), nullptr);
    // Just past the fire event at 0.1 s; before it, lastFired() is still null.
    Seconds(0.12f);
    engine::GameObject* fired = ps.lastFired();
    ASSERT_NE(fired, nullptr);
    Skill* s = fired->GetComponent<Skill>();
    EXPECT_EQ(s->owner(), &a);
    Vector3 toB = engine::Normalized(b.transform().position() - a.transform().position());
    // A dot product above 0.99 means the shot points within about 8 degrees of the target.
    EXPECT_GT(glm::dot(fired->transform().forward(), toB), 0.99f);
    // Brings the use to about 0.42 s, just past the end event at 0.4 s.
    Seconds(0.3f);
    EXPECT_FALSE(ps.isUsing);
    EXPECT_TRUE(Body(a).useGravity());
    Cooldown* cd = ps.GetCooldown(0);
    EXPECT_TRUE(cd->isCoolingDown);
    EXPECT_NEAR(cd->cooldownTime, 10.1f, 1e-4f);
    EXPECT_FALSE(ps.UseSkill(0));
}

TEST_F(PlayerSkillTest, RefusedWhileCoolingDownAndTheNextKnockRestartsThatCooldown) {
    Player& a = Armed(TestTemplate(9112, Shot("NoTarget", 1, 4)));
    PlayerSkill& ps = Skills(a);
    // Gives the cooldown a known start: 2 of 4.1 s make a progress of about 0.49, so progress runs
    // upward and a restart shows as a value near 0.
    ps.GetCooldown(0)->StartCooldown(4.1f);
    Seconds(2);
    Cooldown* cd = ps.GetCooldown(0);
    EXPECT_GT(cd->progress(), 0.45f);
    // A refused use raises no event and does not set isUsing, yet it still makes this slot the
    // current one, and that is the slot the knock below restarts.
    EXPECT_FALSE(ps.UseSkill(0));
    EXPECT_FALSE(ps.isUsing);
    EXPECT_EQ(uses, 0);
    a.GotDamage({1, 0, 0}, 10, 4, false, 1);
    EXPECT_LT(cd->progress(), 0.01f) << "the refused slot stayed current and the knock restarted it";
    EXPECT_TRUE(cd->isCoolingDown);
}

TEST_F(PlayerSkillTest, KnockDuringAUseEndsItAndTheFiredSkillKeepsFlying) {
    Player& a = Armed(TestTemplate(9113, Shot("NoTarget")));
    PlayerSkill& ps = Skills(a);
    ASSERT_TRUE(ps.UseSkill(0));
    // Lies between the fire event at 0.1 s and the end event at 0.4 s, so the knock meets a use
    // whose object is already out.
    Seconds(0.15f);
    engine::Ref<engine::GameObject> fired(ps.lastFired());
    ASSERT_TRUE(fired);
    a.GotDamage({1, 0, 0}, 10, 4, false, 1);
    EXPECT_FALSE(ps.isUsing);
    EXPECT_TRUE(ps.GetCooldown(0)->isCoolingDown);
    Vector3 x0 = fired->transform().position();
    // Ten frames at speed 8 cover about 1.3 units, well over the half unit asked for.
    Frames(10);
    ASSERT_TRUE(fired);
    EXPECT_GT(engine::Distance(fired->transform().position(), x0), 0.5f);
}

// Skill objects are made before the fight and used again: the next use gets the same object back
// as new (it flies and hits as hard again), a use while the last object is still out gets another
// one, and each fighter has copies of its own.
TEST_F(PlayerSkillTest, SkillObjectsAreUsedAgainAsNew) {
    Battle();
    auto shot = TestTemplate(9121, Shot("Closed"));
    Player& a = Armed(shot);
    Player& b = Fighter({2, 0.05f, 0}, 1);
    Frames(5);
    PlayerSkill& ps = Skills(a);
    // The number of copies made in advance. The later counts are relative to it, so the test does
    // not depend on how many the pool prepares.
    const int ahead = ps.pool()->ready(shot->path);
    ASSERT_GE(ahead, 1) << "made before the fight";

    // Runs one whole use and returns the damage it did, handing out the fired object through the
    // reference so that two uses can be compared by address. The cooldown is finished first, or
    // the second call would be refused.
    auto useAndHit = [&](engine::GameObject*& fired) {
        const float before = b.state().total_damageTaken;
        ps.GetCooldown(0)->FinishCooldown();
        EXPECT_TRUE(ps.UseSkill(0));
        Seconds(0.12f);
        fired = ps.lastFired();
        EXPECT_NE(fired, nullptr);
        EXPECT_GE(FramesUntil([&] { return b.state().total_damageTaken > before; }, 60), 0);
        Seconds(0.6f);  // the use ends; the object goes after its destroy delay
        return b.state().total_damageTaken - before;
    };
    engine::GameObject *first = nullptr, *second = nullptr;
    const float firstHit = useAndHit(first);
    EXPECT_EQ(ps.lastFired(), nullptr) << "gone, back in the pool";
    EXPECT_EQ(ps.pool()->ready(shot->path), ahead);
    // The first hit may have pushed the victim away, so it is put back and given half a second to
    // settle. Both hits then start from the same distance.
    b.transform().SetPosition({2, 0.05f, 0});
    Frames(30);
    const float secondHit = useAndHit(second);
    EXPECT_EQ(second, first) << "the same object, used again";
    EXPECT_GT(firstHit, 0);
    EXPECT_FLOAT_EQ(secondHit, firstHit);
    EXPECT_EQ(ps.pool()->copies(), ahead) << "no copy made in the fight";

    // Fired away from everyone, more often than its lifetime: each use while the others are still
    // out gets an object of its own, made then when none is left. Another fighter with the same
    // skill has its own.
    auto away = TestTemplate(9122, Shot("NoTarget"));
    Player& c = Armed(away, {4, 0.05f, 0}, 2);
    Player& d = Armed(away, {-4, 0.05f, 0}, 3);
    // The shooter on the right faces right and the one on the left faces left, so no shot meets a
    // fighter and ends early.
    c.SetFaceDirection({1, 0, 0});
    d.SetFaceDirection({-1, 0, 0});
    c.GodMode(10);  // short cooldowns
    // Lets the 0.2 s cooldown that god mode sets on every slot run out.
    Seconds(0.25f);
    std::vector<engine::Ref<engine::GameObject>> out;
    // Runs one time more than there are ready copies, which forces the pool to make exactly one. A
    // lap takes 0.57 s, just enough for the end event at 0.4 s and the 0.15 s cooldown after it,
    // and short enough that the first shots are still out at the end.
    for (int i = 0; i <= ahead; ++i) {
        ASSERT_TRUE(Skills(c).UseSkill(0)) << i;
        Seconds(0.12f);
        out.emplace_back(Skills(c).lastFired());
        Seconds(0.45f);
    }
    ASSERT_TRUE(Skills(d).UseSkill(0));
    Seconds(0.12f);
    engine::GameObject* other = Skills(d).lastFired();
    ASSERT_NE(other, nullptr);
    // Checks that every shot is still active and belongs to its own fighter, and compares each
    // with all earlier ones, so no object was handed out twice.
    for (std::size_t i = 0; i < out.size(); ++i) {
        ASSERT_TRUE(out[i]);
        EXPECT_TRUE(out[i]->activeSelf()) << i << " is still flying";
        EXPECT_EQ(out[i]->GetComponent<Skill>()->owner(), &c);
        EXPECT_NE(out[i].get(), other);
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(out[i].get(), out[j].get());
    }
    EXPECT_EQ(Skills(c).pool()->copies(), ahead + 1);
    EXPECT_EQ(other->GetComponent<Skill>()->owner(), &d);
    // Longer than the 2 s lifetime, so the last shot has ended too. The extra copy stays in the
    // pool, which now has ahead + 1 ready.
    Seconds(3);
    EXPECT_EQ(Skills(c).pool()->ready(away->path), ahead + 1) << "all back once their lifetime is over";
}

TEST_F(PlayerSkillTest, KnockBeforeTheFireEventMeansNoSkillObject) {
    Player& a = Armed(TestTemplate(9114, Shot("NoTarget")));
    ASSERT_TRUE(Skills(a).UseSkill(0));
    // Two frames are about 0.03 s, well before the fire event at 0.1 s. The half second after the
    // knock goes past that time, so a late shot would be noticed.
    Frames(2);
    a.GotDamage({1, 0, 0}, 10, 4, false, 1);
    Seconds(0.5f);
    EXPECT_EQ(Skills(a).lastFired(), nullptr);
}

// God mode uses two short times: 0.2 s when a cooldown is started directly or by GodMode itself,
// and 0.15 s after a use has ended.
TEST_F(PlayerSkillTest, GodModeGivesShortCooldowns) {
    Player& a = Armed(TestTemplate(9115, Shot("NoTarget")));
    PlayerSkill& ps = Skills(a);
    a.GodMode(10);
    EXPECT_NEAR(ps.GetCooldown(0)->cooldownTime, 0.2f, 1e-6f) << "god mode restarts every slot at 0.2 s";
    Seconds(0.25f);
    ASSERT_TRUE(ps.UseSkill(0));
    Seconds(0.5f);
    EXPECT_FALSE(ps.isUsing);
    EXPECT_NEAR(ps.GetCooldown(0)->cooldownTime, 0.15f, 1e-6f);
    ps.StartCooldown();
    EXPECT_NEAR(ps.GetCooldown(0)->cooldownTime, 0.2f, 1e-6f);
}

TEST_F(PlayerSkillTest, ClipWithoutAnEndEventTimesOut) {
    // Has the fire event but no SkillEnd, so only the time-out can finish the use. It is still
    // running at 0.45 s and over at 0.55 s, on either side of the clip's length of 0.5 s.
    json clip = {{"name", "stuck"}, {"length", 0.5}, {"events", {{{"time", 0.1}, {"function", "FireSkill"}}}}};
    Player& a = Armed(TestTemplate(9116, Shot("NoTarget", 1, 10, clip)));
    ASSERT_TRUE(Skills(a).UseSkill(0));
    Seconds(0.45f);
    EXPECT_TRUE(Skills(a).isUsing);
    Seconds(0.1f);
    EXPECT_FALSE(Skills(a).isUsing);
    EXPECT_TRUE(Logged("skill animate not ended"));
    // The time-out must start the cooldown as a normal end does, otherwise the slot could be used
    // again at once.
    EXPECT_TRUE(Skills(a).GetCooldown(0)->isCoolingDown);
}

TEST_F(PlayerSkillTest, TargetsByType) {
    Battle();
    Player& a = Armed(TestTemplate(9117, Shot("Random")));
    Player& b = Fighter({-15, 20, 0}, 1);  // far away and in the air: skills have no range
    // Keeps the rival hanging at y = 20 instead of falling while the uses are repeated.
    b.rb()->SetIsKinematic(true);
    PlayerSkill& ps = Skills(a);
    // Repeated because the choice is random: a single pass could hit the right fighter by luck.
    // EndSkill closes each use, so the next one is accepted once the cooldown is finished.
    for (int i = 0; i < 5; ++i) {
        ps.GetCooldown(0)->FinishCooldown();
        ASSERT_TRUE(ps.UseSkill(0));
        EXPECT_EQ(ps.target.get(), &b.transform()) << "a random skill among two fighters takes the other one";
        ps.EndSkill();
    }
    EXPECT_TRUE(Logged("FindTarget"));

    Skills(a).SetSlot(1, TestTemplate(9118, Shot("Closed")), 1);
    // At 10 units from the user this fighter is nearer than the one in the air, which is about 24
    // away.
    Player& c = Fighter({8, 0.05f, 0}, 2);
    Frames(2);
    ASSERT_TRUE(ps.UseSkill(1));
    EXPECT_EQ(ps.target.get(), &c.transform()) << "closed takes the nearest of the others";
    EXPECT_GT(a.facing().x, 0.99f) << "and turns the user toward it";
    ps.EndSkill();

    Skills(a).SetSlot(2, TestTemplate(9119, Shot("NoTarget")), 1);
    ASSERT_TRUE(ps.UseSkill(2));
    // The use before had a target, so this also shows that the old one is cleared.
    EXPECT_EQ(ps.target.get(), nullptr);
    ps.EndSkill();
}

TEST_F(PlayerSkillTest, RefusalsAndBadSlots) {
    Player& a = Armed(TestTemplate(9120, Shot("NoTarget")));
    PlayerSkill& ps = Skills(a);
    EXPECT_FALSE(ps.UseSkill(3));
    EXPECT_TRUE(Logged("no skill slot 3"));
    // The dash is reached through aiming, in this order: start, give a direction, then dash.
    ASSERT_TRUE(a.StartAiming());
    a.OnAiming({1, 0, 0});
    a.StartDash();
    ASSERT_TRUE(a.IsDashing());
    EXPECT_FALSE(ps.UseSkill(0)) << "not while dashing";
    // Waits until the dash is over, so that the refusal after Stop comes from the stopped fighter
    // and not from dashing.
    Seconds(0.5f);
    a.Stop();
    EXPECT_FALSE(ps.UseSkill(0)) << "not while the battle has not released it";
    EXPECT_EQ(uses, 0);
}

// The holder "prop" hangs on the hand from the start of the use, while its child "Prop" carries
// the look and is switched on at 0.1 s. At 0.3 s the holder leaves the hand. The two names differ
// only in case, so the lookups must keep it.
TEST_F(PlayerSkillTest, PropAppearsOnTheHandAndGoes) {
    json j = Shot("NoTarget");
    j["Skill"]["skillProp"] = {{"attachPart", 2}, {"showTime", 0.1}, {"endTime", 0.3},
                               {"look", {{{"shape", "box"}, {"name", "Hammer"}}}}};
    Player& a = Armed(TestTemplate(9121, j));
    ASSERT_TRUE(Skills(a).UseSkill(0));
    engine::Transform* hand = a.playerCharacter->AttachPoint(2);
    ASSERT_NE(hand, nullptr);
    engine::Transform* prop = hand->Find("prop");
    ASSERT_NE(prop, nullptr);
    // Follows the object after it leaves the hand, when it may be either destroyed or merely kept
    // inactive; the check below accepts both.
    engine::Ref<engine::GameObject> ref(&prop->gameObject());
    engine::Transform* visible = prop->Find("Prop");
    ASSERT_NE(visible, nullptr);
    EXPECT_FALSE(visible->gameObject().activeSelf());
    Seconds(0.15f);
    EXPECT_TRUE(visible->gameObject().activeSelf());
    Seconds(0.2f);
    EXPECT_EQ(hand->Find("prop"), nullptr) << "off the hand";
    EXPECT_TRUE(!ref || !ref->activeInHierarchy());

    // The next use shows it again from the start: hidden until its show time.
    Seconds(0.3f);
    Skills(a).GetCooldown(0)->FinishCooldown();
    ASSERT_TRUE(Skills(a).UseSkill(0));
    // Looked up again, since the first holder left the hand and the old pointers may no longer be
    // valid.
    prop = hand->Find("prop");
    ASSERT_NE(prop, nullptr);
    EXPECT_TRUE(prop->gameObject().activeInHierarchy());
    visible = prop->Find("Prop");
    ASSERT_NE(visible, nullptr);
    EXPECT_FALSE(visible->gameObject().activeSelf());
    Seconds(0.15f);
    EXPECT_TRUE(visible->gameObject().activeSelf());
}

}  // namespace
