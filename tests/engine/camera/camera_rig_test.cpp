/*
 * Checks how virtual cameras drive the main camera: framing a weighted group, choosing by priority
 * with a blend, following at an offset with damping, and shaking with noise. A test sets up
 * virtual cameras and targets, steps frames so that the rig system can move the main camera, then
 * reads the result through CameraPos(). The fixture makes the camera and registers the rig before
 * the test body runs, and removes the rig before the base teardown.
 */
#include <cmath>

#include "engine/camera/camera_brain.hpp"
#include "engine/camera/camera_rig_system.hpp"
#include "engine/camera/camera_target_group.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "tests/engine/render/render_test_support.hpp"

using namespace engine;

namespace {
Transform& Point(Vector3 at) {
    auto& go = GameObject::Create("Member");
    go.transform().SetPosition(at);
    return go.transform();
}
}  // namespace

class CameraRig : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        camera = &MakeCamera({0, 0, -30});
        app->AddSystem(rig);
    }
    void TearDown() override {
        app->RemoveSystem(rig);
        RenderTest::TearDown();
    }
    VirtualCamera& VCam(const char* name, int priority, Vector3 at) {
        auto& go = GameObject::Create(name);
        go.transform().SetPosition(at);
        auto& v = go.AddComponent<VirtualCamera>();
        v.priority = priority;
        // Without damping the camera reaches its wanted pose within the frame, so tests can
        // compare positions after a single Frames(1).
        v.damping = 0;
        return v;
    }
    Vector3 CameraPos() const { return camera->transform().position(); }

    Camera* camera = nullptr;
    CameraRigSystem rig;
};

TEST_F(CameraRig, GroupFrameIsTheWeightedCentreAndReach) {
    auto& group = GameObject::Create("Group").AddComponent<CameraTargetGroup>();
    group.AddMember(&Point({0, 0, 0}), 1, 1);
    // The centre is (0 * 1 + 8 * 3) / 4 = 6. Scaled by weight over the largest weight, the light
    // member's reach is 7 / 3, about 2.33, so the heavy one's 3 decides the radius.
    group.AddMember(&Point({8, 0, 0}), 3, 1);
    auto f = group.ComputeFrame();
    ASSERT_FALSE(f.empty);
    EXPECT_NEAR(f.center.x, 6, 1e-5f);
    // The heavy member reaches 2 + 1 out; the light one, 6 + 1 away, counts at a third of that.
    EXPECT_NEAR(f.radius, 3.0f, 1e-5f);

    // A member of weight 0, however far, changes nothing; nor does one whose object is gone.
    group.AddMember(&Point({100, 50, 0}), 0, 5);
    Transform& doomed = Point({-40, 0, 0});
    group.AddMember(&doomed, 2, 1);
    // Destruction waits for the end of the frame, so a frame must pass before the group sees the
    // member as gone.
    Destroy(doomed.gameObject());
    Frames(1);
    auto g = group.ComputeFrame();
    EXPECT_EQ(g.center, f.center);
    EXPECT_EQ(g.radius, f.radius);

    for (auto& t : group.targets) t.weight = 0;
    EXPECT_TRUE(group.ComputeFrame().empty);
}

TEST_F(CameraRig, GroupFramingBacksOffWithTheRadiusAndIgnoresWeightlessMembers) {
    auto& groupGo = GameObject::Create("Group");
    auto& group = groupGo.AddComponent<CameraTargetGroup>();
    group.AddMember(&Point({-3, 1, 0}), 1, 1);
    group.AddMember(&Point({3, 1, 0}), 1, 1);
    VirtualCamera& v = VCam("Main", 10, {0, 0, -10});
    v.SetFollow(&groupGo.transform());
    v.minDistance = 1;
    Frames(1);
    // Radius 4 in a portrait view: the horizontal half-angle is the narrow one.
    float tv = std::tan(30 * kDeg2Rad), th = tv * camera->aspect();
    // Each member lies 3 from the centre (0, 1, 0) and has radius 1, hence the 4. With an aspect
    // of 0.5, for example, th is about 0.289 and d about 17.3, well above minDistance.
    float d = 4 / (0.8f * std::min(tv, th));
    EXPECT_NEAR(CameraPos().x, 0, 1e-4f);
    EXPECT_NEAR(CameraPos().y, 1, 1e-4f);
    EXPECT_NEAR(CameraPos().z, -d, 1e-3f);

    Vector3 before = CameraPos();
    group.AddMember(&Point({40, -30, 0}), 0, 1);
    Frames(3);
    EXPECT_EQ(CameraPos(), before);

    // Every member weightless: the camera stays where it was.
    for (auto& t : group.targets) t.weight = 0;
    Frames(3);
    EXPECT_EQ(CameraPos(), before);
}

TEST_F(CameraRig, HighestPriorityDrivesWithAShortBlend) {
    VirtualCamera& a = VCam("A", 10, {0, 0, -20});
    Frames(1);
    auto* brain = CameraBrain::main();
    ASSERT_NE(brain, nullptr);  // made for the main camera on first use
    EXPECT_EQ(brain->activeVirtualCamera(), &a);
    EXPECT_EQ(CameraPos(), Vector3(0, 0, -20));  // the first one cuts

    VirtualCamera& b = VCam("B", 20, {10, 0, -20});
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), &b);
    EXPECT_TRUE(brain->isBlending());
    // One frame into the blend the position lies strictly between A's x of 0 and B's x of 10.
    EXPECT_GT(CameraPos().x, 0);
    EXPECT_LT(CameraPos().x, 10);
    Frames(40);  // past the blend
    EXPECT_FALSE(brain->isBlending());
    EXPECT_NEAR(CameraPos().x, 10, 1e-4f);

    // Switching the higher one off hands back to the lower one.
    b.gameObject().SetActive(false);
    Frames(40);
    EXPECT_EQ(brain->activeVirtualCamera(), &a);
    EXPECT_NEAR(CameraPos().x, 0, 1e-4f);

    // Equal priority: the one switched on last wins.
    b.priority = 10;
    b.gameObject().SetActive(true);
    Frames(40);
    EXPECT_EQ(brain->activeVirtualCamera(), &b);
    a.priority = 11;
    // One frame is enough to change the active camera; the position is not checked here because a
    // blend may still be running.
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), &a);
}

TEST_F(CameraRig, FollowKeepsTheOffsetAndDampingCatchesUp) {
    Transform& target = Point({2, 3, 0});
    VirtualCamera& v = VCam("Follow", 10, {0, 0, 0});
    v.followOffset = {0, 1, -12};
    v.SetFollow(&target);
    Frames(1);
    // Target (2, 3, 0) plus offset (0, 1, -12) gives (2, 4, -12).
    EXPECT_EQ(CameraPos(), Vector3(2, 4, -12));
    v.damping = 0.5f;
    target.SetPosition({12, 3, 0});
    Frames(1);
    EXPECT_GT(CameraPos().x, 2);
    EXPECT_LT(CameraPos().x, 12);
    Frames(120);
    EXPECT_NEAR(CameraPos().x, 12, 1e-3f);
}

TEST_F(CameraRig, NoiseShakesOnlyWhileItsGainIsAboveZero) {
    VirtualCamera& v = VCam("Shaky", 10, {0, 0, -20});
    Frames(1);
    const Vector3 still = CameraPos();
    const Quaternion level = camera->transform().rotation();
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        EXPECT_EQ(CameraPos(), still);
    }
    v.amplitudeGain = 4;
    float maxOff = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        maxOff = std::max(maxOff, Distance(CameraPos(), still));
        // The offset is bounded by the gain times the length of the amplitude vector, with 1% to
        // spare for rounding.
        EXPECT_LE(Distance(CameraPos(), still), 4 * glm::length(v.noise.positionAmplitude) * 1.01f);
    }
    EXPECT_GT(maxOff, 0.05f);
    v.amplitudeGain = 0;
    Frames(1);
    // Exact equality shows that the shake is laid over the pose and leaves nothing behind once the
    // gain is 0.
    EXPECT_EQ(CameraPos(), still);
    EXPECT_EQ(camera->transform().rotation(), level);
}
