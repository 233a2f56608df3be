// Moving things: carrying platforms, kinematic moves and continuous detection.
#include "physics_fixture.hpp"

namespace physics_test {

// Moves its object's local position by `step` in every FixedUpdate for `steps` steps, through the
// transform or, when the object has a kinematic rigidbody and `useMove` is set, through MovePosition.
class Mover : public Component {
public:
    Vector3 step{0};
    int steps = 0;
    bool useMove = false;

protected:
    void FixedUpdate() override {
        if (steps <= 0) return;
        --steps;
        if (useMove)
            GetComponent<Rigidbody>()->MovePosition(transform().position() + step);
        else
            transform().SetLocalPosition(transform().localPosition() + step);
    }
};

TEST_F(PhysicsTest, ACapsuleParentedToAMovingPlatformIsCarriedWithIt) {
    struct Row {
        const char* how;
        bool kinematicBody, useMove;
        Vector3 move;
        bool fighterFirst = false;  // the fighter joins the world before its platform
    };
    const Row rows[] = {
        {"static collider moved sideways", false, false, Vector3(2, 0, 0)},
        {"static collider moved up", false, false, Vector3(0, 2, 0)},
        {"static collider moved down", false, false, Vector3(0, -2, 0)},
        {"kinematic body moved by its transform", true, false, Vector3(2, 0, 0)},
        {"kinematic body moved with MovePosition", true, true, Vector3(-2, 0, 0)},
        {"kinematic body moved up with MovePosition", true, true, Vector3(0, 2, 0)},
        {"kinematic body moved up, fighter made first", true, true, Vector3(0, 2, 0), true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.how);
        SceneManager::Reset();
        PhysicsWorld::Instance().Reset();
        GameObject* early = r.fighterFirst ? &Fighter("fighter", Vector3(0.5f, 0.3f, 0)) : nullptr;
        GameObject& platform = Box("platform", Vector3(0, 0, 0), Vector3(4, 0.5f, 2), 9);
        if (r.kinematicBody) platform.AddComponent<Rigidbody>().SetIsKinematic(true);
        GameObject& f = early ? *early : Fighter("fighter", Vector3(0.5f, 0.3f, 0));
        Step(50);
        const Vector3 rest = f.transform().position();
        ASSERT_NEAR(rest.y, 0.25f, 0.02f);
        f.transform().SetParent(&platform.transform());
        auto& mover = platform.AddComponent<Mover>();
        mover.step = r.move / 50.0f;  // 2 units in one second
        mover.steps = 50;
        mover.useMove = r.useMove;
        // Carried, not dragged behind or bounced about: the fighter keeps its place on the platform.
        const Vector3 offset = rest - platform.transform().position();
        float worst = 0;
        for (int i = 0; i < 50; ++i) {
            Step();
            worst = std::max(worst, Distance(f.transform().position() - platform.transform().position(), offset));
        }
        EXPECT_LT(worst, 0.03f);
        Step(25);  // settle
        EXPECT_NEAR(platform.transform().position().x, r.move.x, 1e-4f);
        EXPECT_NEAR(platform.transform().position().y, r.move.y, 1e-4f);
        Vector3 carried = f.transform().position() - rest;
        EXPECT_NEAR(carried.x, r.move.x, 0.02f);
        EXPECT_NEAR(carried.y, r.move.y, 0.02f);
    }
}

TEST_F(PhysicsTest, AFastSmallKinematicBodyWithContinuousDetectionDoesNotTunnelThroughAThinWall) {
    for (bool continuous : {false, true}) {
        SCOPED_TRACE(continuous ? "continuous" : "discrete");
        SceneManager::Reset();
        PhysicsWorld::Instance().Reset();
        GameObject& wall = Box("wall", Vector3(0, 1, 0), Vector3(0.05f, 3, 3));
        auto& wallLog = wall.AddComponent<Recorder>();
        // A bolt: a small trigger on a kinematic body moved 1 m per step (50 m/s) through the wall.
        GameObject& bolt = GameObject::Create("bolt");
        bolt.transform().SetPosition(Vector3(-3.45f, 1, 0));
        auto& col = bolt.AddComponent<SphereCollider>();
        col.SetRadius(0.05f);
        col.SetIsTrigger(true);
        auto& rb = bolt.AddComponent<Rigidbody>();
        rb.SetIsKinematic(true);
        if (continuous) rb.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
        auto& boltLog = bolt.AddComponent<Recorder>();
        auto& mover = bolt.AddComponent<Mover>();
        mover.step = Vector3(1, 0, 0);
        mover.steps = 7;
        mover.useMove = true;
        Step(10);
        EXPECT_GT(bolt.transform().position().x, 3.0f);  // a kinematic body is not stopped...
        // ...but with continuous detection it reports the wall it passed through.
        EXPECT_EQ(boltLog.Count("trigger-enter wall"), continuous ? 1 : 0);
        EXPECT_EQ(wallLog.Count("trigger-enter bolt"), continuous ? 1 : 0);
        EXPECT_EQ(boltLog.Count("trigger-exit wall"), continuous ? 1 : 0);
    }
}

TEST_F(PhysicsTest, AFastDynamicBodyWithContinuousDetectionStopsAtAThinWall) {
    for (bool continuous : {false, true}) {
        SCOPED_TRACE(continuous ? "continuous" : "discrete");
        SceneManager::Reset();
        PhysicsWorld::Instance().Reset();
        Box("wall", Vector3(0, 1, 0), Vector3(0.05f, 3, 3));
        GameObject& ball = Ball("ball", Vector3(-3, 1, 0), 0.1f, false);
        auto* rb = ball.GetComponent<Rigidbody>();
        if (continuous) rb->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
        rb->SetVelocity(Vector3(100, 0, 0));  // 2 m per step
        Step(10);
        if (continuous)
            EXPECT_LT(ball.transform().position().x, 0.0f);
        else
            EXPECT_GT(ball.transform().position().x, 3.0f);
    }
}

TEST_F(PhysicsTest, AKinematicMovePushesADynamicBodyOutOfTheWay) {
    Box("floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 4));
    GameObject& pusher = Box("pusher", Vector3(-2, 0.5f, 0), Vector3(1, 1, 1));
    auto& prb = pusher.AddComponent<Rigidbody>();
    prb.SetIsKinematic(true);
    auto& mover = pusher.AddComponent<Mover>();
    mover.step = Vector3(0.05f, 0, 0);
    mover.steps = 60;
    mover.useMove = true;
    GameObject& f = Fighter("f", Vector3(0, 0, 0));
    Step(80);
    EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-4f);
    EXPECT_GT(f.transform().position().x, 1.0f + 0.5f + 0.2f);  // stays ahead of the pusher's face
}

}  // namespace physics_test
