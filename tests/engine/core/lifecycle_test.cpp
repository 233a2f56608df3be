/*
 * Checks the order and timing of component hooks, deferred and immediate destruction, activation,
 * resting, templates, searches and transform parenting. Probe components append "id.Hook" lines to
 * the shared g_log, and tests compare that log after stepping frames. Tests that expect
 * FixedUpdate lines step exactly 0.02 s, which gives one fixed step; the others use Frames and
 * look at counts or filtered lines. The log is often cleared between steps, so an expected list
 * covers just the calls since the last clear.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/detail/runtime.hpp"
#include "tests/support/engine_test.hpp"

using namespace engine;

namespace {
std::vector<std::string> g_log;

// Logs each hook it receives. Awake and OnEnable run inside AddComponent on an active object,
// before a test can set id, so those two lines carry the default "p" unless the object was
// inactive at the time.
class Probe : public Component {
public:
    std::string id = "p";
    int updates = 0;
    std::function<void(Probe&)> onUpdate;
    // Opens SetResting to the tests, which cannot reach it from outside the component.
    void Rest(bool rest) { SetResting(rest); }

protected:
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void FixedUpdate() override { g_log.push_back(id + ".FixedUpdate"); }
    void Update() override {
        ++updates;
        g_log.push_back(id + ".Update");
        // Runs after the line is logged, so whatever the callback changes comes after this probe's
        // own Update entry.
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

// Looks for a sibling in Awake: inside a template it must already be there.
class NeedsSibling : public Component {
public:
    bool sawProbe = false;

protected:
    void Awake() override { sawProbe = GetComponent<Probe>() != nullptr; }
};

class LifecycleTest : public test_support::EngineTest {
protected:
    void SetUp() override {
        test_support::EngineTest::SetUp();
        // The log is a global that outlives each test, so it is emptied here to keep lines of an
        // earlier test out of the comparisons.
        g_log.clear();
    }
};
}  // namespace

TEST_F(LifecycleTest, FirstFrameRunsHooksInEngineOrder) {
    auto& go = GameObject::Create("a");
    go.AddComponent<Probe>();
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    g_log.clear();
    app->StepFrame(0.02f);  // exactly one fixed step
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
    g_log.clear();
    Destroy(&go);
    EXPECT_TRUE(g_log.empty()) << "destroy is deferred to the end of the frame";
    // The doomed object still gets a full round of calls in this frame; OnDisable and OnDestroy
    // follow at its end.
    app->StepFrame(0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.FixedUpdate", "p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringAFrameStartNextFrame) {
    auto& spawner = GameObject::Create("spawner").AddComponent<Probe>();
    spawner.id = "s";
    Probe* child = nullptr;
    spawner.onUpdate = [&](Probe& self) {
        if (child) return;
        child = &GameObject::Create("late").AddComponent<Probe>();
        // Set before the child's Start has run, which is why the log can be searched for "c.Start"
        // below.
        child->id = "c";
        self.onUpdate = nullptr;
    };
    Frames(1);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->updates, 0) << "a component made during Update is not updated in that frame";
    g_log.clear();
    Frames(1);
    EXPECT_EQ(child->updates, 1);
    // Start comes before the new component's first update, at the start of the next frame.
    auto start = std::find(g_log.begin(), g_log.end(), "c.Start");
    auto update = std::find(g_log.begin(), g_log.end(), "c.Update");
    ASSERT_NE(start, g_log.end());
    EXPECT_LT(start, update);
}

TEST_F(LifecycleTest, DestroyedObjectsReadAsNullAfterTheFrame) {
    auto& parent = GameObject::Create("parent");
    auto& child = GameObject::Create("child", &parent.transform());
    Ref<Probe> probe = &child.AddComponent<Probe>();
    Ref<GameObject> parentRef = &parent;
    // Only the parent is destroyed, yet the child's probe must read as null too: destruction takes
    // the whole subtree.
    Destroy(&parent);
    EXPECT_TRUE(probe) << "still alive until the end of the frame";
    Frames(1);
    EXPECT_FALSE(probe);
    EXPECT_TRUE(probe == nullptr);
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(GameObject::Find("child"), nullptr);
}

// Destroys in an order other than the making order (later ones first, then earlier ones) must
// take exactly those out of every pass and of the searches.
TEST_F(LifecycleTest, DestroyedInAnyOrderOnlyTheOthersRunOn) {
    // Taken before any object is made, so components that already exist do not disturb the count
    // at the end.
    const std::size_t before = Runtime::componentCount();
    std::vector<Probe*> probes;
    for (int i = 0; i < 6; ++i) {
        auto& go = GameObject::Create("o" + std::to_string(i));
        probes.push_back(&go.AddComponent<Probe>());
        probes.back()->id = "p" + std::to_string(i);
    }
    Frames(1);
    // Leaves p2 and p3, which must keep their creation order in both passes.
    for (int i : {4, 1, 5, 0}) Destroy(&probes[static_cast<std::size_t>(i)]->gameObject());
    Frames(1);
    g_log.clear();
    Frames(1);
    // FixedUpdate lines are left out because a frame of about 1/60 s is shorter than the 0.02 s
    // fixed step, so not every frame contains one.
    std::vector<std::string> updated;
    for (const auto& line : g_log)
        if (line.ends_with(".Update") || line.ends_with(".LateUpdate")) updated.push_back(line);
    EXPECT_EQ(updated, (std::vector<std::string>{"p2.Update", "p3.Update", "p2.LateUpdate", "p3.LateUpdate"}));
    EXPECT_EQ(GameObject::FindObjectsOfType<Probe>().size(), 2u);
    EXPECT_EQ(Runtime::componentCount(), before + 4) << "two objects with a transform and a probe each";
}

TEST_F(LifecycleTest, DelayedDestroyWaitsInGameTime) {
    Ref<GameObject> go = &GameObject::Create("a");
    Destroy(go.get(), 0.5f);
    Frames(20);  // 0.33 s
    EXPECT_TRUE(go);
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_TRUE(go) << "time scale 0 freezes a delayed destroy";
    Time::SetTimeScale(1);
    // 20 + 12 frames make about 0.53 s of game time, just past the 0.5 s delay. The 60 frames at
    // scale 0 add nothing; had they counted, the object would have been gone already.
    Frames(12);
    EXPECT_FALSE(go);
}

TEST_F(LifecycleTest, DeactivationDisablesTheSubtreeAndReactivationEnablesIt) {
    auto& parent = GameObject::Create("parent");
    auto& child = GameObject::Create("child", &parent.transform());
    auto& p = child.AddComponent<Probe>();
    g_log.clear();
    // The child's own flag stays true; only its effective state changes, and that is what triggers
    // OnDisable. Switching the parent back on can therefore restore the child without touching it.
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.OnDisable"}));
    Frames(2);
    EXPECT_EQ(p.updates, 0);
    g_log.clear();
    parent.SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentsOnInactiveObjectsAwakeWhenFirstActivated) {
    auto& go = GameObject::Create("a");
    // Must come before AddComponent, which would otherwise call Awake and OnEnable at once.
    go.SetActive(false);
    go.AddComponent<Probe>();
    EXPECT_TRUE(g_log.empty());
    go.SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
}

TEST_F(LifecycleTest, TemplatesWakeOnlyWhenComplete) {
    Prefabs::Register("Test/thing", [](GameObject& root) {
        // Added before the Probe on purpose: its Awake finds the sibling only if waking is held
        // back until the whole template has been built.
        root.AddComponent<NeedsSibling>();
        root.AddComponent<Probe>();
    });
    GameObject* obj = Instantiate("Test/thing", Vector3(1, 2, 3), kIdentity);
    ASSERT_NE(obj, nullptr);
    // The object is named after the last part of the template path.
    EXPECT_EQ(obj->name(), "thing");
    EXPECT_TRUE(obj->GetComponent<NeedsSibling>()->sawProbe);
    EXPECT_EQ(obj->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(Instantiate("Test/missing"), nullptr);
    Prefabs::Clear();
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesButKeepsStart) {
    auto& p = GameObject::Create("a").AddComponent<Probe>();
    p.SetEnabled(false);
    Frames(3);
    EXPECT_EQ(p.updates, 0);
    // Start is held back while the component is disabled and runs once, in the first frame after
    // it is enabled.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "p.Start"), 0);
    p.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(p.updates, 1);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "p.Start"), 1);
}

// A pass calls whoever can run at the moment it is reached, in creation order, whatever an
// earlier component of the same pass switched on or off, put to rest or woke.
TEST_F(LifecycleTest, APassSeesChangesMadeEarlierInTheSamePass) {
    struct Case {
        const char* what;
        // An empty function means the later probe goes into the tested frame in its normal state.
        std::function<void(Probe&)> before;  // to the later probe, frames ahead
        std::function<void(Probe&)> during;  // by the first probe's Update, to the later one
        std::vector<std::string> updates;    // that frame
    };
    const std::vector<Case> cases = {
        {"disabled", nullptr, [](Probe& b) { b.SetEnabled(false); }, {"a.Update"}},
        {"enabled again", [](Probe& b) { b.SetEnabled(false); }, [](Probe& b) { b.SetEnabled(true); },
         {"a.Update", "b.Update"}},
        {"put to rest", nullptr, [](Probe& b) { b.Rest(true); }, {"a.Update"}},
        {"woken", [](Probe& b) { b.Rest(true); }, [](Probe& b) { b.Rest(false); }, {"a.Update", "b.Update"}},
        {"its object switched off", nullptr, [](Probe& b) { b.gameObject().SetActive(false); }, {"a.Update"}},
        {"destroyed now", nullptr, [](Probe& b) { Runtime::DestroyNow(&b.gameObject()); }, {"a.Update"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& a = GameObject::Create("a").AddComponent<Probe>();
        auto& b = GameObject::Create("b").AddComponent<Probe>();
        // In the "destroyed now" case b is gone before the cleanup below; this reference then
        // reads as null, and the second Destroy is skipped.
        Ref<GameObject> bObject(&b.gameObject());
        a.id = "a";
        b.id = "b";
        Frames(1);  // both started
        if (c.before) c.before(b);
        // Lets a whole frame pass with the prepared state, so that "enabled again" and "woken"
        // start from a probe that has already missed a pass.
        Frames(1);
        a.onUpdate = [&, done = false](Probe&) mutable {
            // Done only once, because a is updated again in the cleanup frame, when b may no
            // longer exist.
            if (!done) c.during(b);
            done = true;
        };
        g_log.clear();
        app->StepFrame(0.02f);
        std::vector<std::string> updates;
        for (const auto& line : g_log)
            if (line.ends_with(".Update")) updates.push_back(line);
        // In the "woken" case a's Update ends b's rest, and b, created after a, is still ahead in
        // the pass, so it is updated in the same frame.
        EXPECT_EQ(updates, c.updates);
        Destroy(&a.gameObject());
        if (bObject) Destroy(bObject.get());
        Frames(1);
    }
}

TEST_F(LifecycleTest, ARestingComponentMissesOnlyThePerFrameCalls) {
    auto& first = GameObject::Create("a").AddComponent<Probe>();
    auto& resting = GameObject::Create("b").AddComponent<Probe>();
    auto& last = GameObject::Create("c").AddComponent<Probe>();
    first.id = "a", resting.id = "b", last.id = "c";
    resting.Rest(true);
    app->StepFrame(0.02f);  // frames of exactly one fixed step each
    // Resting does not hold back Start, unlike being disabled.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "b.Start"), 1);
    g_log.clear();
    app->StepFrame(0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.FixedUpdate", "c.FixedUpdate", "a.Update", "c.Update",
                                               "a.LateUpdate", "c.LateUpdate"}));
    // Switching off and on still reaches it, and it stays at rest.
    g_log.clear();
    resting.SetEnabled(false);
    resting.SetEnabled(true);
    app->StepFrame(0.02f);
    // SetEnabled calls OnDisable and OnEnable directly, so both lines stand ahead of the frame's
    // calls.
    EXPECT_EQ(g_log, (std::vector<std::string>{"b.OnDisable", "b.OnEnable", "a.FixedUpdate", "c.FixedUpdate", "a.Update",
                                               "c.Update", "a.LateUpdate", "c.LateUpdate"}));
    // Woken, it is back in its place.
    g_log.clear();
    resting.Rest(false);
    app->StepFrame(0.02f);
    // The woken probe runs between a and c again, in creation order, and is not moved to the end.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate", "a.Update", "b.Update",
                                               "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, FindsByNamePathTagAndType) {
    auto& canvas = GameObject::Create("Canvas");
    auto& panel = GameObject::Create("Panel", &canvas.transform());
    auto& ok = GameObject::Create("OK", &panel.transform());
    ok.SetTag("Player");
    ok.AddComponent<Probe>();
    EXPECT_EQ(GameObject::Find("Canvas/Panel/OK"), &ok);
    EXPECT_EQ(GameObject::Find("OK"), &ok);
    EXPECT_EQ(GameObject::FindWithTag("Player"), &ok);
    EXPECT_NE(GameObject::FindObjectOfType<Probe>(), nullptr);
    EXPECT_NE(canvas.GetComponentInChildren<Probe>(), nullptr);
    // The search upwards begins at the object itself, so it returns OK's own transform, not the
    // panel's.
    EXPECT_EQ(ok.GetComponentInParent<Transform>(), &ok.transform());
    // OK's own flag is untouched; having an inactive parent is enough to hide it from searches
    // that do not ask for inactive objects.
    panel.SetActive(false);
    EXPECT_EQ(GameObject::Find("OK"), nullptr) << "inactive objects are not found";
    EXPECT_EQ(GameObject::FindObjectOfType<Probe>(), nullptr);
    EXPECT_NE(GameObject::FindObjectOfType<Probe>(true), nullptr);
}

TEST_F(LifecycleTest, TransformKeepsWorldPoseWhenReparented) {
    auto& a = GameObject::Create("a");
    a.transform().SetPosition({10, 0, 0});
    a.transform().SetRotation(Euler(0, 0, 90));
    auto& b = GameObject::Create("b");
    b.transform().SetPosition({10, 1, 0});
    // Keeps the world pose by default. The offset from a is (0, 1, 0), which a's quarter turn
    // about z makes (1, 0, 0) in local terms.
    b.transform().SetParent(&a.transform());
    EXPECT_NEAR(b.transform().position().y, 1.0f, 1e-5f);
    EXPECT_NEAR(b.transform().localPosition().x, 1.0f, 1e-5f) << "rotated parent: world +y is local +x";
    a.transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(b.transform().position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(b.transform().position().y, 1.0f, 1e-5f);
    // The local position (1, 0, 0) is now read as a world position, so b jumps from (0, 1, 0) to
    // (1, 0, 0).
    b.transform().SetParent(nullptr, false);
    EXPECT_NEAR(b.transform().position().x, 1.0f, 1e-5f) << "without keeping the world pose the local values stay";
}

// A child placed in world space under a parent that moves, turns and scales between placements:
// each placement inverts the parent's pose of that moment (a kept inverse must not outlive it).
TEST_F(LifecycleTest, WorldPlacementUnderAMovingParentUsesItsCurrentPose) {
    auto& parent = GameObject::Create("parent");
    auto& child = GameObject::Create("child", &parent.transform());
    Transform& p = parent.transform();
    Transform& c = child.transform();
    const Vector3 target(3, -2, 5);
    const auto step = [&](const char* what) {
        c.SetPositionAndRotation(target, kIdentity);
        // With the parent moved to (1, 2, 3), for example, the target (3, -2, 5) becomes local (2,
        // -4, 2). The comparison is exact, so an inverse kept from an earlier pose would fail it.
        const Vector3 want(glm::inverse(p.localToWorldMatrix()) * Vector4(target, 1));
        EXPECT_EQ(c.localPosition(), want) << what;
        EXPECT_NEAR(glm::distance(c.position(), target), 0.0f, 1e-4f) << what;
    };
    step("parent at rest");
    p.SetPosition({1, 2, 3});
    step("parent moved");
    p.SetRotation(Euler(0, 0, 90));
    step("parent turned");
    p.SetLocalScale({2, 1, 0.5f});
    step("parent scaled");
    auto& grand = GameObject::Create("grand");
    p.SetParent(&grand.transform());
    // Moves p in the world without changing its local values, so the new pose has to reach p, and
    // the inverse used for its child, through the hierarchy.
    grand.transform().SetPosition({-4, 0, 1});
    step("grandparent moved");
}
