// Rigid bodies: falling and resting, bounces, forces, constraints, sleep, determinism.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <tuple>

#include "engine/physics/detail/world.hpp"

#include "physics_fixture.hpp"

namespace physics_test {

TEST_F(PhysicsTest, DroppedCapsuleLandsOnABoxAndStaysThere) {
    GameObject& floor = Box("floor", Vector3(0, 0, 0), Vector3(10, 1, 2));
    auto& floorLog = floor.AddComponent<Recorder>();
    GameObject& f = Fighter("fighter", Vector3(1, 3, 0));
    auto& log = f.AddComponent<Recorder>();
    auto* rb = f.GetComponent<Rigidbody>();

    Step(100);  // 2 s: 2.5 m of fall takes about 0.7 s
    EXPECT_NEAR(f.transform().position().y, 0.5f, 0.02f);  // feet on the box top
    EXPECT_NEAR(rb->velocity().y, 0.0f, 0.05f);
    const Vector3 rested = f.transform().position();
    Step(150);
    EXPECT_NEAR(f.transform().position().y, rested.y, 0.005f);
    EXPECT_NEAR(f.transform().position().x, 1.0f, 0.005f);
    EXPECT_EQ(log.Count("collision-enter floor"), 1);
    EXPECT_EQ(floorLog.Count("collision-enter fighter"), 1);
    EXPECT_EQ(log.Count("collision-exit floor"), 0);
    EXPECT_GT(log.Count("collision-stay floor"), 100);
    EXPECT_NEAR(log.lastNormal.y, 1.0f, 0.01f);  // the contact normal faces the fighter

    // Walking off the edge ends the contact.
    rb->SetVelocity(Vector3(20, 0, 0));
    Step(50);
    EXPECT_LT(f.transform().position().y, 0.0f);
    EXPECT_EQ(log.Count("collision-exit floor"), 1);
    EXPECT_EQ(floorLog.Count("collision-exit fighter"), 1);
}

class BounceTest : public PhysicsTest {
protected:
    // Drops a ball on a floor; returns rebound speed over impact speed.
    float Restitution(float ballBounce, float floorBounce, PhysicMaterialCombine ballMode) {
        GameObject& floor = Box("floor", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
        floor.GetComponent<BoxCollider>()->material().bounciness = floorBounce;
        GameObject& ball = Ball("ball", Vector3(0, 5, 0), 0.25f);
        auto* sphere = ball.GetComponent<SphereCollider>();
        sphere->material().bounciness = ballBounce;
        sphere->material().bounceCombine = ballMode;
        return Bounce(*ball.GetComponent<Rigidbody>());
    }
    float Bounce(Rigidbody& rb) {
        float impact = 0, rebound = 0;
        for (int i = 0; i < 150; ++i) {
            Step();
            float vy = rb.velocity().y;
            if (rebound == 0 && vy < impact) impact = vy;
            if (impact < -1 && vy > rebound) rebound = vy;
            if (rebound > 0 && vy < rebound) break;  // past the bounce
        }
        return rebound / -impact;
    }
};

TEST_F(BounceTest, BouncinessCombinesByAverageUnlessAModeSaysOtherwise) {
    struct Row {
        float ball, floor;
        PhysicMaterialCombine mode;
        float expected;
    };
    const Row rows[] = {
        {0.6f, 0.0f, PhysicMaterialCombine::Average, 0.3f},
        {0.6f, 0.0f, PhysicMaterialCombine::Maximum, 0.6f},
        {0.6f, 0.4f, PhysicMaterialCombine::Minimum, 0.4f},
        {0.0f, 0.0f, PhysicMaterialCombine::Average, 0.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "ball " << r.ball << " floor " << r.floor << " mode " << int(r.mode));
        float e = Restitution(r.ball, r.floor, r.mode);
        EXPECT_NEAR(e, r.expected, 0.04f);
        SceneManager::Reset();
        PhysicsWorld::Instance().Reset();
    }
}

TEST_F(BounceTest, BouncinessChangedAtRunTimeAppliesToTheNextBounce) {
    Box("floor", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
    GameObject& ball = Ball("ball", Vector3(0, 3, 0), 0.25f);
    auto shared = std::make_shared<PhysicMaterial>("rubber");
    ball.GetComponent<SphereCollider>()->SetSharedMaterial(shared);
    Step(5);
    shared->bounciness = 1.0f;  // average with the floor's 0: 0.5
    EXPECT_NEAR(Bounce(*ball.GetComponent<Rigidbody>()), 0.5f, 0.04f);
}

TEST_F(PhysicsTest, ForceModesChangeVelocityAsTheirUnitsSay) {
    struct Row {
        ForceMode mode;
        float expectedDv;  // for 10 units on a 2 kg body over one 0.02 s step
    };
    const Row rows[] = {{ForceMode::Force, 10.0f / 2 * 0.02f},
                        {ForceMode::Acceleration, 10.0f * 0.02f},
                        {ForceMode::Impulse, 10.0f / 2},
                        {ForceMode::VelocityChange, 10.0f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.mode));
        GameObject& g = Ball("b", Vector3(0, 10, 0), 0.5f, false);
        auto* rb = g.GetComponent<Rigidbody>();
        rb->SetMass(2);
        Step();
        rb->AddForce(Vector3(10, 0, 0), r.mode);
        Step();
        EXPECT_NEAR(rb->velocity().x, r.expectedDv, 1e-4f);
        Destroy(g);
        Step();
    }
}

TEST_F(PhysicsTest, RelativeForceAndTorqueUseTheBodyAxes) {
    GameObject& g = Ball("b", Vector3(0, 10, 0), 0.5f, false);
    g.transform().SetRotation(Euler(0, 90, 0));  // local +z is world +x
    auto* rb = g.GetComponent<Rigidbody>();
    rb->AddRelativeForce(Vector3(0, 0, 3), ForceMode::VelocityChange);
    rb->AddRelativeTorque(Vector3(0, 0, 2), ForceMode::VelocityChange);
    Step();
    EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().z, 0.0f, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity().x, 2.0f / (1 + 0.05f * 0.02f), 1e-4f);  // less the default angular drag
}

TEST_F(PhysicsTest, ConstraintsFreezeAxesAndKinematicBodiesIgnoreForces) {
    GameObject& f = Fighter("f", Vector3(0, 5, 0));
    auto* rb = f.GetComponent<Rigidbody>();
    rb->AddForce(Vector3(1, 0, 5), ForceMode::VelocityChange);
    rb->AddTorque(Vector3(3, 3, 3), ForceMode::VelocityChange);
    Step(10);
    EXPECT_NEAR(f.transform().position().z, 0.0f, 1e-6f);
    EXPECT_GT(f.transform().position().x, 0.15f);
    EXPECT_NEAR(glm::dot(f.transform().rotation(), kIdentity), 1.0f, 1e-6f);

    rb->SetIsKinematic(true);
    Vector3 held = f.transform().position();
    rb->AddForce(Vector3(100, 0, 0), ForceMode::Impulse);
    Step(10);
    EXPECT_EQ(f.transform().position(), held);  // no gravity, no force
    rb->SetIsKinematic(false);
    Step(10);
    EXPECT_LT(f.transform().position().y, held.y);  // falls again, from rest
    EXPECT_NEAR(f.transform().position().x, held.x, 1e-5f);
}

TEST_F(PhysicsTest, DragSlowsAndGravityCanBeSwitchedOff) {
    GameObject& g = Ball("b", Vector3(0, 10, 0), 0.5f, false);
    auto* rb = g.GetComponent<Rigidbody>();
    rb->SetDrag(1);
    rb->SetVelocity(Vector3(10, 0, 0));
    Step(50);
    EXPECT_NEAR(rb->velocity().x, 10.0f * std::pow(1 / 1.02f, 50), 1e-3f);
    EXPECT_EQ(rb->velocity().y, 0.0f);
    rb->SetUseGravity(true);
    rb->SetDrag(0);
    Step(50);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
}

TEST_F(PhysicsTest, ARestingBodyFallsAsleepAndWakesWhenPushedOrWhenItsGroundGoes) {
    GameObject& floor = Box("floor", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
    GameObject& g = Ball("b", Vector3(0, 0.26f, 0), 0.25f);
    auto* rb = g.GetComponent<Rigidbody>();
    Step(200);
    EXPECT_TRUE(rb->IsSleeping());
    rb->AddForce(Vector3(0, 2, 0), ForceMode::VelocityChange);
    EXPECT_FALSE(rb->IsSleeping());
    Step(200);
    ASSERT_TRUE(rb->IsSleeping());
    // A vanishing platform: the body must fall once its ground is switched off.
    floor.GetComponent<BoxCollider>()->SetEnabled(false);
    Step(20);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_LT(g.transform().position().y, -0.3f);
    // Sleep() and WakeUp() on request.
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    Vector3 p = g.transform().position();
    Step(5);
    EXPECT_EQ(g.transform().position(), p);
    rb->WakeUp();
    Step(5);
    EXPECT_LT(g.transform().position().y, p.y);
}

TEST_F(PhysicsTest, TheSameInputsGiveTheSameTrajectories) {
    auto run = [this] {
        SceneManager::Reset();
        PhysicsWorld::Instance().Reset();
        Box("floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 4));
        Box("wall", Vector3(4, 2, 0), Vector3(0.5f, 4, 4));
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 6; ++i) {
            GameObject& b = Ball("b" + std::to_string(i), Vector3(-2.0f + 0.6f * i, 2.0f + 0.7f * i, 0.1f * i), 0.3f);
            b.GetComponent<SphereCollider>()->material().bounciness = 0.5f;
            bodies.push_back(b.GetComponent<Rigidbody>());
            bodies.back()->SetVelocity(Vector3(3, 0, 0));
        }
        GameObject& f = Fighter("f", Vector3(-3, 1, 0));
        bodies.push_back(f.GetComponent<Rigidbody>());
        bodies.back()->SetVelocity(Vector3(8, 4, 0));
        std::vector<float> trace;
        for (int s = 0; s < 300; ++s) {
            Step();
            for (auto* rb : bodies) {
                Vector3 p = rb->position();
                trace.insert(trace.end(), {p.x, p.y, p.z});
            }
        }
        return trace;
    };
    std::vector<float> first = run();
    std::vector<float> second = run();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second);
}

// Objects whose bounds cannot have changed skip Bullet's update of them before each step; the
// broadphase must still end every step as Bullet's own pass leaves it. A floor, a wall that code
// moves now and then, a kinematic platform that moves and stops, a trigger and bodies that bounce,
// rest and fall asleep: each step the pairs (in the pair cache's order), the proxies' lists of
// recent updates, the callbacks and the positions are the same with the skip and without it.
TEST_F(PhysicsTest, AnAwakeBodyAtRestLeavesItsTransformAloneButNotWhenItsParentMoves) {
    // At rest and awake: the step writes nothing, so the transform keeps its version.
    GameObject& ball = Ball("ball", Vector3(0, 5, 0), 0.3f, false);
    auto* rb = ball.GetComponent<Rigidbody>();
    Step();
    const std::uint64_t rested = ball.transform().version();
    Step(5);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_EQ(ball.transform().version(), rested);
    EXPECT_EQ(ball.transform().position(), Vector3(0, 5, 0));

    // A body held in place under a platform that slides: its own pose does not change, but the
    // platform's move carries its transform away, and the write-back must bring it back.
    GameObject& platform = Box("platform", Vector3(3, 1, 0), Vector3(2, 0.2f, 2));
    auto& prb = platform.AddComponent<Rigidbody>();
    prb.SetIsKinematic(true);
    GameObject& held = Ball("held", Vector3(3, 2, 0), 0.2f, false);
    held.transform().SetParent(&platform.transform());
    auto* hrb = held.GetComponent<Rigidbody>();
    hrb->SetConstraints(RigidbodyConstraints::FreezePosition);
    Step(2);
    for (int i = 0; i < 5; ++i) {
        prb.MovePosition(prb.position() + Vector3(0.1f, 0, 0));
        Step();
    }
    EXPECT_NEAR(platform.transform().position().x, 3.5f, 1e-4f);
    EXPECT_NEAR(held.transform().position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(hrb->position().x, 3.0f, 1e-4f);
}

TEST_F(PhysicsTest, SkippingUnchangedBoundsLeavesTheBroadphaseAsBulletsOwnPassDoes) {
    auto run = [this](bool skip) {
        SceneManager::Reset();
        PhysicsWorld::Instance().Reset();
        detail::DynamicsWorld& bullet = PhysicsWorld::Instance().world().bullet();
        bullet.skipUnchangedBounds = skip;
        Box("floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 4));
        GameObject& wall = Box("wall", Vector3(4, 2, 0), Vector3(0.5f, 4, 4));
        GameObject& zone = Box("zone", Vector3(-1, 1, 0), Vector3(2, 2, 2));
        zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
        auto& zoneLog = zone.AddComponent<Recorder>();
        GameObject& platform = Box("platform", Vector3(-4, 1.5f, 0), Vector3(2, 0.2f, 2));
        auto& prb = platform.AddComponent<Rigidbody>();
        prb.SetIsKinematic(true);
        // A continuous kinematic body with a trigger on it: while it is in the world, moves get
        // their bounds right after the step, for its sweeps, and stand still the steps after.
        GameObject& sweeper = Box("sweeper", Vector3(-2, 3, 0), Vector3(0.4f, 0.4f, 0.4f));
        auto& swrb = sweeper.AddComponent<Rigidbody>();
        swrb.SetIsKinematic(true);
        swrb.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
        GameObject& sweeperZone = Box("sweeper-zone", Vector3(-2, 2.5f, 0), Vector3(0.3f, 0.3f, 0.3f));
        sweeperZone.transform().SetParent(&sweeper.transform());
        sweeperZone.GetComponent<BoxCollider>()->SetIsTrigger(true);
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 4; ++i) {
            GameObject& b = Ball("b" + std::to_string(i), Vector3(-4.0f + 1.1f * i, 2.5f + 0.5f * i, 0), 0.3f);
            bodies.push_back(b.GetComponent<Rigidbody>());
            bodies.back()->SetVelocity(Vector3(1.5f, 0, 0));
        }
        GameObject& f = Fighter("f", Vector3(2, 1, 0));
        auto& fLog = f.AddComponent<Recorder>();
        bodies.push_back(f.GetComponent<Rigidbody>());
        std::vector<float> trace;
        std::vector<int> order;
        for (int s = 0; s < 400; ++s) {
            if (s < 120) prb.MovePosition(prb.position() + Vector3(0.02f, 0, 0));
            if (s % 40 < 10) swrb.MovePosition(swrb.position() + Vector3(0.05f, 0, 0));
            if (s == 300) sweeper.SetActive(false);
            if (s == 150 || s == 260) wall.transform().SetPosition(wall.transform().position() + Vector3(-1.5f, 0, 0));
            if (s == 200) bodies.back()->SetVelocity(Vector3(-6, 3, 0));
            Step();
            for (auto* rb : bodies) {
                Vector3 p = rb->position();
                trace.insert(trace.end(), {p.x, p.y, p.z});
            }
            const btBroadphasePairArray& pairs = bullet.getPairCache()->getOverlappingPairArray();
            for (int i = 0; i < pairs.size(); ++i)
                order.insert(order.end(), {pairs[i].m_pProxy0->m_uniqueId, pairs[i].m_pProxy1->m_uniqueId});
            auto& bp = static_cast<btDbvtBroadphase&>(*bullet.getBroadphase());
            for (int stage = 0; stage <= btDbvtBroadphase::STAGECOUNT; ++stage) {
                order.push_back(-1);
                for (btDbvtProxy* p = bp.m_stageRoots[stage]; p; p = p->links[1]) order.push_back(p->m_uniqueId);
            }
        }
        std::vector<std::string> log = fLog.log;
        log.insert(log.end(), zoneLog.log.begin(), zoneLog.log.end());
        return std::tuple(trace, order, log);
    };
    const auto [trace, order, log] = run(false);
    const auto [skipTrace, skipOrder, skipLog] = run(true);
    EXPECT_TRUE(trace == skipTrace);
    EXPECT_TRUE(order == skipOrder);
    EXPECT_EQ(log, skipLog);
    // The scene does what it is there for: the trigger and the fighter see bodies come and go.
    auto count = [&](const char* entry) { return std::count(log.begin(), log.end(), entry); };
    EXPECT_GT(count("trigger-exit b0") + count("trigger-exit b1"), 0);
    EXPECT_GT(count("collision-enter wall"), 0);
}

}  // namespace physics_test

namespace physics_test {

// Every Bullet body's pose, velocities, interpolation state and broadphase box, bit for bit.
void AppendBits(std::vector<std::uint32_t>& out, const btRigidBody& body) {
    auto add = [&](const btVector3& v) {
        for (int i = 0; i < 3; ++i) {
            std::uint32_t bits;
            std::memcpy(&bits, &v.m_floats[i], sizeof bits);
            out.push_back(bits);
        }
    };
    for (const btTransform* t : {&body.getWorldTransform(), &body.getInterpolationWorldTransform()}) {
        add(t->getOrigin());
        for (int r = 0; r < 3; ++r) add(t->getBasis()[r]);
    }
    add(body.getLinearVelocity());
    add(body.getAngularVelocity());
    add(body.getInterpolationLinearVelocity());
    add(body.getInterpolationAngularVelocity());
    if (const btBroadphaseProxy* proxy = body.getBroadphaseHandle()) {
        add(proxy->m_aabbMin);
        add(proxy->m_aabbMax);
    }
}

TEST_F(PhysicsTest, KeptVelocitiesRotationsAndSkippedGyroscopicTermsLeaveEveryBodyAsBulletWould) {
    struct Run {
        std::vector<std::uint32_t> bits;
        std::uint64_t kept = 0;
        int stepsFighterOff = 0, stepsSpinnerOff = 0;
    };
    auto run = [this](bool skip) {
        SceneManager::Reset();
        PhysicsWorld::Instance().Reset();
        detail::World& world = PhysicsWorld::Instance().world();
        detail::DynamicsWorld& bullet = world.bullet();
        bullet.skipRepeatedKinematicState = bullet.skipZeroGyroscopic = bullet.keepPredictedRotations = skip;
        Box("floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 4));
        // A platform that slides, turns, then stands still, with a fighter riding it.
        GameObject& platform = Box("platform", Vector3(-4, 1, 0), Vector3(2, 0.2f, 2));
        auto& prb = platform.AddComponent<Rigidbody>();
        prb.SetIsKinematic(true);
        GameObject& rider = Fighter("rider", Vector3(-4, 1.2f, 0));
        // A fighter that runs and jumps, carrying a kinematic trigger that follows it.
        GameObject& runner = Fighter("runner", Vector3(2, 0, 0));
        GameObject& area = Box("area", Vector3(2.6f, 0.5f, 0), Vector3(0.6f, 0.6f, 0.6f));
        area.transform().SetParent(&runner.transform());
        area.GetComponent<BoxCollider>()->SetIsTrigger(true);
        auto& arb = area.AddComponent<Rigidbody>();
        arb.SetIsKinematic(true);
        arb.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
        // A box that tumbles, and a ball that is spun later on.
        GameObject& tumbler = Box("tumbler", Vector3(5, 3, 0), Vector3(0.5f, 0.5f, 0.5f));
        auto& trb = tumbler.AddComponent<Rigidbody>();
        trb.SetAngularVelocity(Vector3(1, 2, 3));
        GameObject& spinner = Ball("spinner", Vector3(-1, 0.3f, 0), 0.3f);
        // A ball that cannot turn, sliding across.
        GameObject& slider = Ball("slider", Vector3(6, 0.3f, -1.5f), 0.3f);
        auto* slrb = slider.GetComponent<Rigidbody>();
        slrb->SetConstraints(RigidbodyConstraints::FreezeRotation);
        slrb->SetVelocity(Vector3(-0.5f, 0, 1));
        std::vector<Rigidbody*> bodies{&prb, rider.GetComponent<Rigidbody>(), runner.GetComponent<Rigidbody>(), &arb,
                                       &trb, spinner.GetComponent<Rigidbody>(), slrb};
        Run r;
        for (int s = 0; s < 300; ++s) {
            if (s < 60) prb.MovePosition(prb.position() + Vector3(0.01f, 0, 0));
            if (s >= 60 && s < 90) prb.MoveRotation(prb.rotation() * AngleAxis(1.0f, Vector3(0, 0, 1)));
            if (s % 70 == 10) bodies[2]->SetVelocity(Vector3(s % 140 == 10 ? -3.0f : 3.0f, 4, 0));
            if (s == 120) bodies[2]->AddTorque(Vector3(0, 0, 5));  // frozen: no torque reaches Bullet
            if (s == 150) bodies[5]->AddTorque(Vector3(0, 0, 2), ForceMode::Impulse);
            if (s == 200) area.transform().SetLocalRotation(AngleAxis(30.0f, Vector3(0, 1, 0)));
            Step();
            for (Rigidbody* rb : bodies) AppendBits(r.bits, *world.Built(*rb));
            auto off = [&](Rigidbody* rb) {
                return (world.Built(*rb)->getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY) == 0;
            };
            r.stepsFighterOff += off(bodies[2]);
            r.stepsSpinnerOff += off(bodies[5]);
        }
        r.kept = bullet.keptKinematicStates;
        return r;
    };
    const Run bullet = run(false);
    const Run kept = run(true);
    EXPECT_TRUE(bullet.bits == kept.bits);
    // The shortcuts were taken: the following trigger and the still platform kept their
    // velocities; the fighter went without its gyroscopic term, the spun ball had it once turning.
    EXPECT_EQ(bullet.kept, 0u);
    EXPECT_GT(kept.kept, 300u);
    EXPECT_EQ(bullet.stepsFighterOff, 0);
    EXPECT_GT(kept.stepsFighterOff, 250);
    EXPECT_GT(kept.stepsSpinnerOff, 0);
    EXPECT_LT(kept.stepsSpinnerOff, 250);
}

}  // namespace physics_test
