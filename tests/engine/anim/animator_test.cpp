// The animator: parameters and transitions, exit times, triggers, clip events once per pass,
// clip overrides, speed, bones written from clips (while something draws them), and the JSON
// loaders.
#include <nlohmann/json.hpp>

#include "engine/anim/animation_clip.hpp"
#include "engine/anim/animation_events.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/io/resources.hpp"
#include "engine/render/null/null_renderer.hpp"
#include "tests/support/engine_test.hpp"
#include "tests/support/log_capture.hpp"

using namespace engine;
using nlohmann::json;

namespace {
std::shared_ptr<AnimationClip> Clip(const char* text) {
    std::string error;
    auto c = AnimationClip::FromJson(json::parse(text), &error);
    EXPECT_TRUE(c) << error;
    return c;
}

const char* kController = R"({
  "name": "stickman",
  "parameters": [ {"name": "IsDashing", "type": "bool"}, {"name": "Hit", "type": "trigger"} ],
  "clips": {
    "idle": {"name": "idle", "length": 1.0, "loop": true,
             "bones": {"Arm_L": {"rotation": [[0, 0], [0.5, 40], [1, 0]]}},
             "events": [{"time": 0.5, "function": "Step"}]},
    "dash": {"name": "dash", "length": 0.5, "loop": true, "bones": {"Hips": {"position": [[0, [0, 2, 0]]]}}},
    "player_attack": {"name": "player_attack", "length": 0.4,
             "bones": {"Arm_L": {"rotation": [[0, 0], [0.4, 90]]}},
             "events": [{"time": 0.2, "function": "FireSkill"}]},
    "wave": {"name": "wave", "length": 1.0, "loop": true,
             "bones": {"Hand_L": {"rotation": [[0, 30], [1, 30]]}, "Tail": {"rotation": [[0, 5], [1, 5]]}}}
  },
  "layers": [ {
    "name": "Base", "default": "Idle",
    "states": [ {"name": "Idle", "clip": "idle"}, {"name": "OnDashing", "clip": "dash"},
                {"name": "Attack", "clip": "player_attack"}, {"name": "Wave", "clip": "wave"} ],
    "transitions": [
      {"from": "Idle", "to": "OnDashing", "conditions": [{"param": "IsDashing", "mode": "if"}]},
      {"from": "OnDashing", "to": "Idle", "conditions": [{"param": "IsDashing", "mode": "ifnot"}]},
      {"from": "any", "to": "Attack", "conditions": [{"param": "Hit", "mode": "if"}]},
      {"from": "Attack", "to": "Idle", "exitTime": 1.0}
    ] } ]
})";
}  // namespace

class AnimatorTest : public test_support::EngineTest {
protected:
    void SetUp() override {
        test_support::EngineTest::SetUp();
        Renderer::Set(&renderer);  // poses are written for a skeleton that is drawn
        auto& root = GameObject::Create("Fighter");
        hips = &GameObject::Create("Hips", &root.transform()).transform();
        arm = &GameObject::Create("Arm_L", hips).transform();
        hips->SetLocalPosition({0, 1, 0});
        std::string error;
        controller = AnimatorController::FromJson(json::parse(kController), &error);
        ASSERT_TRUE(controller) << error;
        animator = &root.AddComponent<Animator>();
        animator->SetController(controller);
        auto& ev = root.AddComponent<AnimationEvents>();
        ev.Add("Step", [this] { ++steps; });
        ev.Add("FireSkill", [this] { ++fired; });
        ev.Add("Other", [this] { ++other; });
    }
    void Run(float seconds, float dt = 1.0f / 60) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) animator->Advance(dt);
    }
    bool In(const char* state) const { return animator->GetCurrentAnimatorStateInfo().IsName(state); }
    float ArmZ() const { return EulerAngles(arm->localRotation()).z; }

    NullRenderer renderer;
    Transform *hips = nullptr, *arm = nullptr;
    std::shared_ptr<AnimatorController> controller;
    Animator* animator = nullptr;
    int steps = 0, fired = 0, other = 0;
};

TEST_F(AnimatorTest, BoolTransitionsAndBonesFollowTheState) {
    EXPECT_TRUE(In("Idle"));
    Run(0.25f);
    EXPECT_NEAR(ArmZ(), 20, 0.5f);  // halfway up the idle swing
    EXPECT_EQ(hips->localPosition(), Vector3(0, 1, 0));  // idle does not move the hips

    animator->SetBool("IsDashing", true);
    Run(1.0f / 60);
    EXPECT_TRUE(In("OnDashing"));
    Run(1.0f / 60);
    EXPECT_EQ(hips->localPosition(), Vector3(0, 2, 0));
    EXPECT_NEAR(ArmZ(), 0, 1e-3f) << "a bone the dash does not animate goes back to its rest pose";

    static constexpr AnimatorParameterId kIsDashing{"IsDashing"};  // the same parameter, hashed ahead
    animator->SetBool(kIsDashing, false);
    Run(1.0f / 60);
    EXPECT_TRUE(In("Idle"));
    Run(1.0f / 60);
    EXPECT_EQ(hips->localPosition(), Vector3(0, 1, 0));
}

TEST_F(AnimatorTest, AStateLeftQuietLooksAgainWhenItsStateOrAParameterChanges) {
    Run(0.5f);  // many steps in which no transition holds
    animator->Play("OnDashing");  // the parameters are as they were, the state is not
    Run(1.0f / 60);
    EXPECT_TRUE(In("Idle")) << "OnDashing leaves at once while IsDashing is off";
    Run(0.5f);
    animator->SetTrigger("Hit");
    animator->ResetTrigger("Hit");
    animator->SetTrigger("Hit");
    Run(1.0f / 60);
    EXPECT_TRUE(In("Attack"));
}

TEST_F(AnimatorTest, WithNothingDrawingTheStatesAndEventsGoOnButNoPoseIsWritten) {
    Renderer::Set(nullptr);
    animator->SetBool("IsDashing", true);
    Run(2.0f / 60);
    EXPECT_TRUE(In("OnDashing"));
    EXPECT_EQ(hips->localPosition(), Vector3(0, 1, 0));
    animator->SetBool("IsDashing", false);
    Run(1.0f);
    EXPECT_TRUE(In("Idle"));
    EXPECT_GE(steps, 1) << "clip events still fire";
    EXPECT_NEAR(ArmZ(), 0, 1e-3f);
    // Once something draws it, the next step writes the pose of where the machine is.
    Renderer::Set(&renderer);
    animator->SetBool("IsDashing", true);
    Run(2.0f / 60);
    EXPECT_EQ(hips->localPosition(), Vector3(0, 2, 0));
}

TEST_F(AnimatorTest, TriggersExitTimesAndEventsOncePerPass) {
    Run(3.0f);  // three passes through the looping idle
    EXPECT_EQ(steps, 3);

    animator->SetTrigger("Hit");
    Run(1.0f / 60);
    EXPECT_TRUE(In("Attack"));
    EXPECT_FALSE(animator->GetBool("Hit")) << "the transition used the trigger up";
    Run(0.3f);
    EXPECT_TRUE(In("Attack"));
    EXPECT_EQ(fired, 1);
    Run(0.15f);  // past the end: the exit-time transition returns to idle
    EXPECT_TRUE(In("Idle"));
    EXPECT_EQ(fired, 1);

    // A single long step over a looping clip raises its event once per loop passed.
    steps = 0;
    animator->Play("Idle", 0, 0);
    animator->Advance(2.5f);
    EXPECT_EQ(steps, 3);  // at 0.5, 1.5 and 2.5
}

TEST_F(AnimatorTest, OverridesSpeedAndPlay) {
    auto overrides = std::make_shared<AnimatorOverrideController>(controller);
    animator->SetOverrideController(overrides);
    overrides->Set("player_attack", Clip(R"({"name": "punch", "length": 1.0,
        "bones": {"Arm_L": {"rotation": [[0, 10], [1, 10]]}}, "events": [{"time": 0.5, "function": "Other"}]})"));
    animator->Play("Attack");
    Run(0.5f);
    EXPECT_NEAR(ArmZ(), 10, 1e-3f);  // the replacement's pose, not the original's
    EXPECT_EQ(other, 1);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(In("Attack")) << "the exit waits for the replacement's own length";

    // Speed 0 freezes time and events (hit stop).
    animator->SetSpeed(0);
    float t = animator->GetCurrentAnimatorStateInfo().normalizedTime;
    Run(1.0f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, t);
    animator->SetSpeed(1);

    // Play without a time keeps a playing state where it is; with a time it starts there.
    animator->Play("Attack");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, t, 1e-6f);
    animator->Play("Attack", 0, 0);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0);
    Run(1.2f);
    EXPECT_EQ(other, 2);
    EXPECT_TRUE(In("Idle"));

    // Unknown names warn and change nothing.
    int warnings = Log::Count(LogLevel::Warning);
    animator->Play("Fly");
    animator->SetBool("IsFlying", true);
    EXPECT_TRUE(In("Idle"));
    EXPECT_EQ(Log::Count(LogLevel::Warning), warnings + 2);
}

// Bones are bound with the controller, but a bone missing then is looked for again at the
// clip's first play, and only then warned about, once.
TEST_F(AnimatorTest, MissingBonesAreLookedForAndWarnedAboutAtFirstPlay) {
    auto noBone = [](const test_support::LogCapture& log) {
        int n = 0;
        for (const auto& l : log.lines()) n += l.text.find("anim: no bone 'Tail' below 'Fighter'") != std::string::npos;
        return n;
    };
    test_support::LogCapture log(true);
    animator->SetController(controller);
    Transform* hand = &GameObject::Create("Hand_L", arm).transform();  // built after the set-up
    EXPECT_EQ(noBone(log), 0) << "nothing is warned about before the clip plays";
    animator->Play("Wave");
    Run(0.1f);
    EXPECT_NEAR(EulerAngles(hand->localRotation()).z, 30, 1e-3f);
    EXPECT_EQ(noBone(log), 1);
    animator->Play("Idle");
    Run(0.1f);
    animator->Play("Wave");
    Run(0.1f);
    EXPECT_EQ(noBone(log), 1) << "warned once per animator";
}

TEST_F(AnimatorTest, CrossFadeBlendsThePose) {
    controller->layers[0].transitions[0].duration = 0.2f;  // Idle -> OnDashing fades
    animator->SetBool("IsDashing", true);
    Run(1.0f / 60);
    Run(0.1f);
    EXPECT_TRUE(animator->IsInTransition());
    float y = hips->localPosition().y;
    EXPECT_GT(y, 1.3f);
    EXPECT_LT(y, 1.7f);  // about halfway between rest (1) and the dash pose (2)
    Run(0.2f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(hips->localPosition().y, 2);
}

// Which transition a step takes when several hold: those from any state before the state's own,
// and among either the first in the machine's order; one added to the machine later counts too.
TEST_F(AnimatorTest, TransitionsFromAnyStateFirstThenInTheMachinesOrder) {
    auto c = std::make_shared<AnimatorController>();
    const int go = c->AddParameter("Go", AnimatorParameterType::Bool);
    const int hit = c->AddParameter("Hit", AnimatorParameterType::Bool);
    const int a = c->AddState("A", ""), b = c->AddState("B", ""), d = c->AddState("C", ""), e = c->AddState("D", "");
    auto when = [](AnimatorTransition& t, int param) { t.conditions.push_back({param, AnimatorConditionMode::If, 0}); };
    when(c->AddTransition(b, a), go);   // another state's: never looked at from A
    when(c->AddTransition(a, b), go);
    when(c->AddTransition(a, d), go);   // holds as well, but comes later
    when(c->AddTransition(-1, e), hit);  // any state: beats A's own although listed after them
    auto& animator = GameObject::Create("Other").AddComponent<Animator>();
    animator.SetController(c);
    auto in = [&](const char* s) { return animator.GetCurrentAnimatorStateInfo().IsName(s); };

    animator.SetBool("Go", true);
    animator.SetBool("Hit", true);
    animator.Advance(0.01f);
    EXPECT_TRUE(in("D"));
    animator.SetBool("Hit", false);
    animator.Play("A");
    animator.Advance(0.01f);
    EXPECT_TRUE(in("B")) << "the first of A's transitions that holds";

    // Changed after the animator took it: a new first transition from B.
    when(c->AddTransition(b, d), go);
    c->layers[0].transitions[0].conditions[0].mode = AnimatorConditionMode::IfNot;
    animator.Advance(0.01f);
    EXPECT_TRUE(in("C"));
}

TEST(AnimationClipJson, BadPartsAreSkippedNotFatal) {
    int warnings = Log::Count(LogLevel::Warning);
    auto c = AnimationClip::FromJson(json::parse(R"({"name": "x", "length": -2, "bones": {
        "A": {"rotation": [[0.5, 10], ["x", 1], [0, [1, 2]], [0.1, 5]]}, "B": 7},
        "events": [{"time": 0.3}, {"time": 9, "function": "Late"}]})"));
    ASSERT_TRUE(c);
    ASSERT_EQ(c->bones.size(), 1u);
    ASSERT_EQ(c->bones[0].rotation.keys.size(), 2u);  // two good keys, sorted
    EXPECT_FLOAT_EQ(c->bones[0].rotation.keys[0].time, 0.1f);
    EXPECT_FLOAT_EQ(c->length, 0.5f);  // the bad length falls back to the last key
    ASSERT_EQ(c->events.size(), 1u);
    EXPECT_FLOAT_EQ(c->events[0].time, 0.5f);  // clamped into the clip
    EXPECT_GT(Log::Count(LogLevel::Warning), warnings);

    std::string error;
    EXPECT_FALSE(AnimationClip::FromJson(json::parse("[1, 2]"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(AnimatorController::FromJson(json::parse(R"({"layers": []})"), &error));
    auto ctl = AnimatorController::FromJson(json::parse(R"({"layers": [{"states": [{"name": "A"}],
        "transitions": [{"from": "A", "to": "Nowhere", "exitTime": 1}, {"from": "A", "to": "A"}]}]})"));
    ASSERT_TRUE(ctl);
    EXPECT_TRUE(ctl->layers[0].transitions.empty());  // unknown target; one that would fire every frame
}

TEST(AnimationClipJson, SampleClipLoadsFromAssets) {
    Resources::SetRoots({SB_ASSETS_DIR});
    auto c = AnimationClip::Load("anim/stickman_idle");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, "stickman_idle");
    EXPECT_TRUE(c->loop);
    EXPECT_GE(c->bones.size(), 10u);
    // Smooth curves pass through their keys.
    for (const BoneCurves& b : c->bones)
        for (const Vector3Curve* curve : {&b.position, &b.rotation})
            for (const Vector3Key& k : curve->keys) {
                Vector3 v = curve->Evaluate(k.time);
                EXPECT_NEAR(v.z, k.value.z, 1e-4f) << b.bone;
                EXPECT_NEAR(v.y, k.value.y, 1e-4f) << b.bone;
            }
}
