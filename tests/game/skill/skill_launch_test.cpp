// Skills that come at their rival from somewhere else than the user's chest (from the sky, in a
// lob, at the user's heels), the hammer's throw, and the user's pose: each use plays its own
// clip on the fighter and fires its skill once.
#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include "engine/anim/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/null/null_renderer.hpp"
#include "game/fighter/cooldown.hpp"
#include "game/fighter/player_character.hpp"
#include "game/skill/skill_launch.hpp"
#include "tests/game/skill/skill_test_support.hpp"

using namespace gameplay;
using engine::Vector3;
using skill_test::SkillEngineTest;

namespace {

class SkillLaunchTest : public SkillEngineTest {
protected:
    // Searches depth first, starting with the root itself, and returns the first transform of that
    // name or null when there is none.
    static engine::Transform* Bone(engine::Transform& root, std::string_view name) {
        if (root.gameObject().name() == name) return &root;
        for (engine::Transform* c : root.children())
            if (engine::Transform* t = Bone(*c, name)) return t;
        return nullptr;
    }
    // A user at x = -1.5 facing the victim at `victimX`, both on a wide ground, the skill ready.
    struct Pair {
        Player* user;
        Player* victim;
    };
    // Sets up the fight so that the outcome does not depend on targeting: a copy of the current
    // port gets both target functions replaced, and they return the victim whoever asks. The port
    // is installed before the skill is used. Play starts the cooldown, so it is finished last.
    Pair Ready(int id, float victimX = 2.5f) {
        Ground({0, 0, 0}, {40, 2, 4});
        Battle();
        Player& a = Fighter({-1.5f, 0.05f, 0}, 0, false);
        Player& b = Fighter({victimX, 0.05f, 0}, 1);
        SkillPort skills = SkillPort::Current();
        skills.closestTarget = [&b](Player&) { return &b; };
        skills.randomTarget = [&b](Player*) { return &b; };
        SkillPort::Install(std::move(skills));
        a.SetFaceDirection({1, 0, 0});
        Skills(a).SetSlot(0, SkillLibrary::Get(id), 1);
        a.Play();
        Frames(20);
        Skills(a).GetCooldown(0)->FinishCooldown();
        return {&a, &b};
    }
    // Uses the skill and follows its object frame by frame until it is gone (or `frames` pass).
    std::vector<Vector3> UseAndTrack(Player& user, int frames = 150) {
        // Returns one position per frame, from the frame in which the object is first seen. The
        // loop leaves as soon as the object is gone or its skill has ended, so the path holds only
        // positions from its active life and its last entry is close to where it ended.
        EXPECT_TRUE(Skills(user).UseSkill(0));
        EXPECT_GE(FramesUntil([&] { return Skills(user).lastFired() != nullptr; }, 60), 0);
        std::vector<Vector3> path;
        for (int i = 0; i < frames; ++i) {
            engine::GameObject* g = Skills(user).lastFired();
            if (!g) break;
            Skill* s = g->GetComponent<Skill>();
            if (!s || s->isSkillEnded()) break;
            path.push_back(g->transform().position());
            Frames(1);
        }
        return path;
    }
};

// A skill id with the name shown in the trace when that case fails.
struct SkyCase {
    int id;
    const char* name;
};

TEST_F(SkillLaunchTest, SkySkillsComeStraightDownOntoTheTarget) {
    for (SkyCase c : {SkyCase{1008, "meteor"}, SkyCase{1016, "lightning"}}) {
        SCOPED_TRACE(c.name);
        Pair p = Ready(c.id, 3);
        // Noted before the use, because the hit may move the victim.
        const Vector3 at = p.victim->transform().position();
        std::vector<Vector3> path = UseAndTrack(*p.user);
        ASSERT_GE(path.size(), 3u);
        EXPECT_NEAR(path.front().x, at.x, 0.3f) << "it appears over the target, not at the user";
        EXPECT_GT(path.front().y, at.y + 4);
        // Compares each position with the first one sideways and with the one before it in height,
        // so a drift or a bounce in any single frame fails.
        for (std::size_t i = 1; i < path.size(); ++i) {
            EXPECT_NEAR(path[i].x, path.front().x, 1e-3f) << "straight down";
            EXPECT_LE(path[i].y, path[i - 1].y + 1e-4f);
        }
        EXPECT_GT(p.victim->state().total_damageTaken, 0) << "and it lands on the target";
        EXPECT_LT(engine::Distance(p.user->transform().position(), Vector3(-1.5f, 0.05f, 0)), 0.5f);
        // Clears the scene, so the next case builds its ground and fighters in an empty one.
        engine::SceneManager::Reset();
        Frames(1);
    }
}

TEST_F(SkillLaunchTest, TheBombIsLobbedInAnArcAndBurstsWhereItLands) {
    Pair p = Ready(1013, 4);
    std::vector<Vector3> path = UseAndTrack(*p.user);
    ASSERT_GE(path.size(), 10u);
    // Finds the highest point of the path by comparing y. It has to lie at least 0.8 above both
    // the first and the last position, which a straight throw could not meet.
    const float top = std::max_element(path.begin(), path.end(), [](Vector3 a, Vector3 b) { return a.y < b.y; })->y;
    EXPECT_GT(top, path.front().y + 0.8f) << "a lob rises before it falls";
    EXPECT_LT(path.back().y, top - 0.8f);
    EXPECT_NEAR(path.back().x, 4, 1.2f) << "it comes down on the target's feet";
    EXPECT_GT(p.victim->state().total_damageTaken, 0) << "the blast catches the target";
}

TEST_F(SkillLaunchTest, TheBananaPeelLandsBehindTheUser) {
    for (float facing : {1.0f, -1.0f}) {
        SCOPED_TRACE(facing);
        Pair p = Ready(1019, 6 * facing);
        // Ready leaves the user facing right, so the left-hand case has to turn it round, toward
        // the victim placed at -6.
        p.user->SetFaceDirection({facing, 0, 0});
        ASSERT_TRUE(Skills(*p.user).UseSkill(0));
        ASSERT_GE(FramesUntil([&] { return Skills(*p.user).lastFired() != nullptr; }, 60), 0);
        Frames(30);
        engine::GameObject* peel = Skills(*p.user).lastFired();
        ASSERT_NE(peel, nullptr);
        // Multiplying by the facing makes "behind" positive on both sides. Facing left from x =
        // -1.5 with the peel at -0.5 gives (-1.5 + 0.5) * -1 = 1.
        const float behind = (p.user->transform().position().x - peel->transform().position().x) * facing;
        EXPECT_GT(behind, 0.5f);
        EXPECT_LT(behind, 1.5f);
        EXPECT_LT(std::abs(peel->transform().position().y), 0.6f) << "on the floor";
        engine::SceneManager::Reset();
        Frames(1);
    }
}

TEST_F(SkillLaunchTest, TheHammerThrowsItsVictimForwardAndUp) {
    Pair p = Ready(1020, 0.8f);
    ASSERT_TRUE(Skills(*p.user).UseSkill(0));
    Vector3 v{0};
    // The velocity is stored inside the condition, so v is the one from the very frame in which
    // the damage has been counted and the victim moves faster than 1. Reading it later would give
    // a throw already slowed or bent by gravity.
    ASSERT_GE(FramesUntil([&] {
                  v = Body(*p.victim).velocity();
                  return p.victim->state().total_damageTaken > 0 && engine::Magnitude(v) > 1;
              },
                          120),
              0);
    EXPECT_GT(v.x, 0.5f) << "away from the user";
    EXPECT_GT(v.y, 0.5f) << "thrown, not buried";
}

// Plays three skills in fresh scenes, reads the right arm's angles just after each fire event and
// compares them pair by pair, so that two skills sharing one pose would fail.
TEST_F(SkillLaunchTest, EachUsePlaysItsOwnPoseAndFiresOnce) {
    // Poses are only written for a skeleton that something draws.
    engine::NullRenderer renderer;
    engine::Renderer::Set(&renderer);
    // Unsets the renderer when the test is left, also through a failed ASSERT. The renderer is a
    // local object, so the global pointer must not outlive it.
    struct Restore {
        ~Restore() { engine::Renderer::Set(nullptr); }
    } restore;
    std::map<int, Vector3> armR;
    for (int id : {1001, 1002, 1024}) {
        SCOPED_TRACE(id);
        Pair p = Ready(id, 8);
        // A set, so that seeing the same object in many frames counts once.
        std::set<engine::GameObject*> fired;
        auto watch = [&] {
            if (engine::GameObject* g = Skills(*p.user).lastFired()) fired.insert(g);
        };
        ASSERT_TRUE(Skills(*p.user).UseSkill(0));
        const auto clip = SkillLibrary::Get(id)->skillAnimation;
        ASSERT_TRUE(clip && clip->pose);
        engine::Animator* animator = p.user->playerCharacter->animator();
        ASSERT_NE(animator, nullptr);
        // Converts the fire time plus a margin of 0.02 s to whole frames; a fire event at 0.1 s
        // would give 7. Watching starts here, so an early object is noticed too.
        for (int f = static_cast<int>((clip->EventTime(SkillClip::kFire) + 0.02f) * 60); f > 0; --f) {
            Frames(1);
            watch();
        }
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Skill");
        EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).length, clip->length, 1e-4f) << "the template's clip";
        engine::Transform* arm = Bone(p.user->playerCharacter->transform(), "Arm_R");
        ASSERT_NE(arm, nullptr);
        armR[id] = arm->localEulerAngles();
        // Keeps watching for another 1.5 s, so a second object fired late in the clip would join
        // the set.
        for (int f = 0; f < 90; ++f) {
            Frames(1);
            watch();
        }
        EXPECT_EQ(fired.size(), 1u) << "one skill object per use";
        engine::SceneManager::Reset();
        Frames(1);
    }
    EXPECT_GT(engine::Distance(armR[1001], armR[1002]), 5);
    EXPECT_GT(engine::Distance(armR[1001], armR[1024]), 5);
    EXPECT_GT(engine::Distance(armR[1002], armR[1024]), 5);
}

}  // namespace
