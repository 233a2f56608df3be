#include <cmath>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/detail/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "tests/support/engine_test.hpp"

using namespace engine;

namespace {
class Host : public Component {
public:
    std::vector<std::string> marks;
    Routine Waits(float s) {
        marks.push_back("begin");
        co_await Wait(s);
        marks.push_back("after-wait");
    }
    Routine Realtime(float s) {
        co_await WaitRealtime(s);
        marks.push_back("after-realtime");
    }
    Routine Child() {
        co_await NextFrame();
        marks.push_back("child");
    }
    Routine Parent() {
        co_await Child();
        marks.push_back("parent");
    }
    Routine Counter(int* n) {
        for (;;) {
            ++*n;
            co_await NextFrame();
        }
    }
    Routine DeactivateSelf() {
        co_await NextFrame();
        gameObject().SetActive(false);
        marks.push_back("still-running-after-deactivate");
        co_await NextFrame();
        marks.push_back("never");
    }
    Routine UntilFlag(bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        marks.push_back("flag");
    }
    // Marks which phase of which frame it resumed in, from one kind of wait to the next.
    Routine Phases() {
        co_await NextFixedStep();
        Mark("fixed");
        co_await EndOfFrame();
        Mark("end");
        co_await NextFrame();
        Mark("frame");
        co_await NextFixedStep();
        Mark("fixed");
        co_await NextFixedStep();
        Mark("fixed");
        co_await EndOfFrame();
        Mark("end");
    }
    void Mark(const char* what) {
        marks.push_back(std::string(what) + (Time::inFixedStep() ? " step " : " ") + std::to_string(Time::frameCount()));
    }
};

class RoutineTest : public test_support::EngineTest {};
}  // namespace

TEST_F(RoutineTest, RunsToFirstAwaitAtOnce) {
    auto& h = GameObject::Create("h").AddComponent<Host>();
    auto handle = h.StartRoutine(h.Waits(0.1f));
    EXPECT_EQ(h.marks, (std::vector<std::string>{"begin"}));
    EXPECT_TRUE(handle.IsRunning());
    Frames(10);
    EXPECT_EQ(h.marks.back(), "after-wait");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameWaitsButNotRealTime) {
    auto& h = GameObject::Create("h").AddComponent<Host>();
    Time::SetTimeScale(0);
    auto game = h.StartRoutine(h.Waits(0.5f));
    auto real = h.StartRoutine(h.Realtime(0.5f));
    Frames(60);
    EXPECT_TRUE(game.IsRunning());
    EXPECT_FALSE(real.IsRunning());
    EXPECT_EQ(h.marks.back(), "after-realtime");
    Time::SetTimeScale(1);
    Frames(31);
    EXPECT_FALSE(game.IsRunning());
}

TEST_F(RoutineTest, NestedRoutineFinishesBeforeItsParentGoesOn) {
    auto& h = GameObject::Create("h").AddComponent<Host>();
    h.StartRoutine(h.Parent());
    Frames(1);
    EXPECT_EQ(h.marks, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
    auto& go = GameObject::Create("h");
    auto& h = go.AddComponent<Host>();
    int n = 0;
    auto handle = h.StartRoutine(h.Counter(&n));
    h.SetEnabled(false);
    Frames(3);
    EXPECT_EQ(n, 4);
    EXPECT_TRUE(handle.IsRunning());
    go.SetActive(false);
    Frames(3);
    EXPECT_EQ(n, 4);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    auto& h = GameObject::Create("h").AddComponent<Host>();
    auto handle = h.StartRoutine(h.DeactivateSelf());
    Frames(3);
    EXPECT_EQ(h.marks, (std::vector<std::string>{"still-running-after-deactivate"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, StopByHandleAndDestroyOwner) {
    auto& go = GameObject::Create("h");
    auto& h = go.AddComponent<Host>();
    int a = 0, b = 0;
    auto ha = h.StartRoutine(h.Counter(&a));
    auto hb = h.StartRoutine(h.Counter(&b));
    h.StopRoutine(ha);
    Frames(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    Destroy(&go);
    Frames(2);
    EXPECT_FALSE(hb.IsRunning());
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTest, WaitUntilChecksEachFrameAfterUpdate) {
    auto& h = GameObject::Create("h").AddComponent<Host>();
    bool flag = false;
    h.StartRoutine(h.UntilFlag(&flag));
    Frames(5);
    EXPECT_TRUE(h.marks.empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(h.marks, (std::vector<std::string>{"flag"}));
}

// Fixed-step and end-of-frame waits resume in their own phase, also after a while in which no
// routine waited for that phase and after a routine waiting for it was stopped.
TEST_F(RoutineTest, FixedStepAndEndOfFrameWaitsResumeInTheirPhase) {
    auto& h = GameObject::Create("h").AddComponent<Host>();
    const float dt = Time::kFixedDeltaTime;  // one fixed step a frame
    Frames(3, dt);
    const long f0 = Time::frameCount();
    auto at = [&](const char* what, long frame) { return std::string(what) + " " + std::to_string(f0 + frame); };
    auto stopped = h.StartRoutine(h.Phases());
    h.StopRoutine(stopped);
    auto phases = h.StartRoutine(h.Phases());
    Frames(5, dt);
    EXPECT_EQ(h.marks, (std::vector<std::string>{at("fixed step", 1), at("end", 1), at("frame", 2), at("fixed step", 3),
                                                 at("fixed step", 4), at("end", 4)}));
    EXPECT_FALSE(phases.IsRunning());
}

TEST_F(RoutineTest, TenThousandWaitingRoutinesAllResume) {
    auto& h = GameObject::Create("h").AddComponent<Host>();
    for (int i = 0; i < 10000; ++i) h.StartRoutine(h.Waits(0.05f));
    Frames(5);
    EXPECT_EQ(std::count(h.marks.begin(), h.marks.end(), "after-wait"), 10000);
}

namespace {
// Waits on another object the way a battle waits on an offer: a Ref kept in the frame and a copy
// of it in the wait's condition. The wait is named before it is awaited: GCC 12 destroys the
// captures of a lambda written inside a co_await expression twice, which releases a Ref twice.
class Watcher : public Component {
public:
    Routine WaitForGone(Ref<GameObject> other) {
        Ref<GameObject> kept = other;
        auto gone = WaitUntil([kept] { return !kept; });
        co_await gone;
        marks.push_back("gone");
    }
    std::vector<std::string> marks;
};
}  // namespace

TEST_F(RoutineTest, AStoppedRoutineReleasesEachReferenceItHeldExactlyOnce) {
    // A reference released twice would free the watched object's liveness while it still lives:
    // its count then drops below what its real holders (itself and `held`) account for.
    auto& target = GameObject::Create("Offer");
    Ref<GameObject> held(target);
    auto& watcher = GameObject::Create("Battle").AddComponent<Watcher>();
    const long before = target.liveness().use_count();
    watcher.StartRoutine(watcher.WaitForGone(&target));
    Frames(2);
    EXPECT_GT(target.liveness().use_count(), before) << "the waiting frame holds it";
    watcher.StopAllRoutines();
    EXPECT_EQ(target.liveness().use_count(), before);
    EXPECT_TRUE(watcher.marks.empty());
    Runtime::DestroyNow(&target);
    EXPECT_FALSE(held);
}

TEST_F(RoutineTest, TearingDownASceneWhileARoutineWaitsOnAnotherObjectFreesNothingInUse) {
    // The waiting object goes first, then the one it waited on, in the scene's own order.
    auto& watcher = GameObject::Create("Battle").AddComponent<Watcher>();
    auto& target = GameObject::Create("Offer");
    GameObject::Create("Child", &target.transform());
    watcher.StartRoutine(watcher.WaitForGone(&target));
    Frames(1);
    Ref<GameObject> held(target);
    SceneManager::Reset();
    EXPECT_FALSE(held);
}
