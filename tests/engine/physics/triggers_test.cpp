// Triggers and contacts: Enter/Stay/Exit order, Exit when a collider leaves, ignored pairs and
// layers, callbacks on the rigidbody's object.
#include "physics_fixture.hpp"

namespace physics_test {

// A ball that flies at constant speed through a trigger box.
class TriggerTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        zone = &Box("zone", Vector3(0, 5, 0), Vector3(1, 1, 1));
        zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
        zoneLog = &zone->AddComponent<Recorder>();
        ball = &Ball("ball", Vector3(-2, 5, 0), 0.2f, false);
        ballLog = &ball->AddComponent<Recorder>();
    }
    GameObject* zone = nullptr;
    GameObject* ball = nullptr;
    Recorder* zoneLog = nullptr;
    Recorder* ballLog = nullptr;
};

TEST_F(TriggerTest, EnterThenStayEveryStepThenExitOnBothSides) {
    ball->GetComponent<Rigidbody>()->SetVelocity(Vector3(5, 0, 0));  // 0.1 m per step
    Step(60);
    for (Recorder* r : {zoneLog, ballLog}) {
        const std::string other = r == zoneLog ? "ball" : "zone";
        ASSERT_GE(r->log.size(), 3u);
        EXPECT_EQ(r->log.front(), "trigger-enter " + other);
        EXPECT_EQ(r->log.back(), "trigger-exit " + other);
        EXPECT_EQ(r->Count("trigger-enter " + other), 1);
        EXPECT_EQ(r->Count("trigger-exit " + other), 1);
        // The ball overlaps the 1 m box over 1.4 m of travel: 14 steps, the first of them an Enter.
        EXPECT_NEAR(r->Count("trigger-stay " + other), 13, 1);
        EXPECT_EQ(static_cast<int>(r->log.size()), 2 + r->Count("trigger-stay " + other));
    }
}

TEST_F(TriggerTest, LeavingTheWorldInsideATriggerGivesExitOnce) {
    struct Row {
        const char* how;
        void (*leave)(GameObject& zone, GameObject& ball);
        void (*back)(GameObject& zone, GameObject& ball);
        bool ballHearsExit;  // the leaving object's own components are told when it stays active
        bool zoneHearsExit;
    };
    const Row rows[] = {
        {"trigger collider disabled", [](GameObject& z, GameObject&) { z.GetComponent<BoxCollider>()->SetEnabled(false); },
         [](GameObject& z, GameObject&) { z.GetComponent<BoxCollider>()->SetEnabled(true); }, true, true},
        {"ball collider disabled", [](GameObject&, GameObject& b) { b.GetComponent<SphereCollider>()->SetEnabled(false); },
         [](GameObject&, GameObject& b) { b.GetComponent<SphereCollider>()->SetEnabled(true); }, true, true},
        {"ball deactivated", [](GameObject&, GameObject& b) { b.SetActive(false); },
         [](GameObject&, GameObject& b) { b.SetActive(true); }, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.how);
        ball->transform().SetPosition(Vector3(0, 5, 0));
        Step(3);
        ASSERT_EQ(zoneLog->Count("trigger-enter ball"), 1);
        zoneLog->log.clear();
        ballLog->log.clear();
        r.leave(*zone, *ball);
        // At once, before any further step.
        EXPECT_EQ(zoneLog->log, std::vector<std::string>(r.zoneHearsExit, "trigger-exit ball"));
        EXPECT_EQ(ballLog->log, std::vector<std::string>(r.ballHearsExit, "trigger-exit zone"));
        Step(3);
        EXPECT_EQ(zoneLog->Count("trigger-exit ball"), r.zoneHearsExit ? 1 : 0);
        EXPECT_EQ(zoneLog->Count("trigger-stay ball"), 0);
        r.back(*zone, *ball);
        Step();
        EXPECT_EQ(zoneLog->Count("trigger-enter ball"), 1);  // back in: a fresh Enter
        ball->transform().SetPosition(Vector3(-3, 5, 0));
        Step();
        zoneLog->log.clear();
        ballLog->log.clear();
    }
}

// Switches its own trigger collider off at the first contact, as an attack area does.
class OneShot : public Recorder {
protected:
    void OnTriggerEnter(Collider& o) override {
        Recorder::OnTriggerEnter(o);
        GetComponent<Collider>()->SetEnabled(false);
    }
};

TEST_F(TriggerTest, ATriggerThatSwitchesItselfOffOnEnterGetsExitAtOnceAndNothingMore) {
    GameObject& area = Box("area", Vector3(3, 5, 0), Vector3(0.5f, 0.5f, 0.5f));
    area.GetComponent<BoxCollider>()->SetIsTrigger(true);
    area.AddComponent<Rigidbody>().SetIsKinematic(true);
    auto& areaLog = area.AddComponent<OneShot>();
    ball->transform().SetPosition(Vector3(3, 5, 0));
    Step(3);
    EXPECT_EQ(areaLog.log, (std::vector<std::string>{"trigger-enter ball", "trigger-exit ball"}));
    EXPECT_EQ(ballLog->Count("trigger-enter area"), 1);
    EXPECT_EQ(ballLog->Count("trigger-exit area"), 1);
    EXPECT_EQ(ballLog->Count("trigger-stay area"), 0);
    // Switched on again while still overlapping: a new Enter.
    area.GetComponent<BoxCollider>()->SetEnabled(true);
    Step();
    EXPECT_EQ(areaLog.Count("trigger-enter ball"), 2);
}

// An attack area rides its fighter and is switched on for a dash and off after it: each time it
// meets only what it overlaps then, and while off no pair, query or destroy reaches it.
TEST_F(PhysicsTest, AnAttackAreaSwitchedOffAndOnMeetsOnlyWhatItOverlapsThen) {
    Ball("a", Vector3(0, 5, 0), 0.2f, false);
    GameObject& b = Ball("b", Vector3(6, 5, 0), 0.2f, false);
    auto& bLog = b.AddComponent<Recorder>();
    GameObject& fighter = GameObject::Create("fighter");
    fighter.transform().SetPosition(Vector3(0, 5, 0));
    fighter.AddComponent<Rigidbody>().SetIsKinematic(true);
    GameObject& area = GameObject::Create("area", &fighter.transform());
    auto& box = area.AddComponent<BoxCollider>();
    box.SetSize(Vector3(1, 1, 1));
    box.SetIsTrigger(true);
    auto& log = area.AddComponent<Recorder>();
    // Through the area beside the balls: hits only the area.
    auto probe = [](float x) {
        return Physics::Raycast(Vector3(x, 5, -5), Vector3(0, 0, 1), 10.0f, Physics::kDefaultRaycastLayers,
                                     QueryTriggerInteraction::Collide);
    };
    Step(2);
    ASSERT_EQ(log.Count("trigger-enter a"), 1);
    EXPECT_TRUE(probe(0.4f));

    log.log.clear();
    box.SetEnabled(false);
    EXPECT_EQ(log.log, std::vector<std::string>{"trigger-exit a"});
    fighter.transform().SetPosition(Vector3(6, 5, 0));
    Step(2);
    EXPECT_EQ(log.log.size(), 1u);
    EXPECT_FALSE(probe(6.4f));
    EXPECT_TRUE(bLog.log.empty());

    box.SetEnabled(true);  // a step later: the same Bullet object, moved to where the fighter is
    Step(2);
    EXPECT_EQ(log.log, (std::vector<std::string>{"trigger-exit a", "trigger-enter b", "trigger-stay b"}));
    EXPECT_EQ(bLog.log, (std::vector<std::string>{"trigger-enter area", "trigger-stay area"}));
    EXPECT_TRUE(probe(6.4f));
    EXPECT_FALSE(probe(0.4f));

    // Off and on again within one step, still overlapping: Exit at once, then a fresh Enter.
    log.log.clear();
    bLog.log.clear();
    box.SetEnabled(false);
    box.SetEnabled(true);
    Step();
    EXPECT_EQ(log.log, (std::vector<std::string>{"trigger-exit b", "trigger-enter b"}));
    EXPECT_EQ(bLog.log, (std::vector<std::string>{"trigger-exit area", "trigger-enter area"}));

    // Destroyed while off: the other side has heard its Exit already and hears nothing more.
    bLog.log.clear();
    box.SetEnabled(false);
    Step();
    Destroy(area);
    Step(2);
    EXPECT_EQ(bLog.log, std::vector<std::string>{"trigger-exit area"});
    EXPECT_FALSE(probe(6.4f));
    EXPECT_EQ(PhysicsWorld::Instance().touchingPairCount(), 0);
}

TEST_F(TriggerTest, ADestroyedColliderInsideGivesExitToTheOther) {
    ball->transform().SetPosition(Vector3(0, 5, 0));
    Step(2);
    Destroy(*ball);
    Step(2);  // destroyed at the end of the first frame
    EXPECT_EQ(zoneLog->Count("trigger-enter ball"), 1);
    EXPECT_EQ(zoneLog->Count("trigger-exit ball"), 1);
}

TEST_F(TriggerTest, ACollidingChildReportsToItsRigidbodysObjectToo) {
    Destroy(*ball);
    Step();
    GameObject& body = GameObject::Create("body");
    body.transform().SetPosition(Vector3(0, 5, 0));
    body.AddComponent<Rigidbody>().SetUseGravity(false);
    auto& bodyLog = body.AddComponent<Recorder>();
    GameObject& hurt = GameObject::Create("hurtbox", &body.transform());
    auto& hurtCol = hurt.AddComponent<SphereCollider>();
    hurtCol.SetRadius(0.3f);
    hurtCol.SetIsTrigger(true);
    auto& hurtLog = hurt.AddComponent<Recorder>();
    Step(2);
    EXPECT_EQ(hurtLog.Count("trigger-enter zone"), 1);
    EXPECT_EQ(bodyLog.Count("trigger-enter zone"), 1);
    EXPECT_EQ(zoneLog->Count("trigger-enter hurtbox"), 1);
    EXPECT_EQ(hurtCol.attachedRigidbody(), body.GetComponent<Rigidbody>());
}

// A collider given to another body's object belongs to that body from the next query or step on:
// its touches are that body's, even when nothing else about the world changed.
TEST_F(TriggerTest, AColliderHandedToAnotherBodyReportsToItsNewOwner) {
    Destroy(*ball);
    Step();
    auto body = [](const char* name, Vector3 at) -> Recorder& {
        GameObject& g = GameObject::Create(name);
        g.transform().SetPosition(at);
        g.AddComponent<Rigidbody>().SetUseGravity(false);
        return g.AddComponent<Recorder>();
    };
    Recorder& first = body("first", Vector3(-3, 5, 0));
    Recorder& second = body("second", Vector3(0, 5, 0));
    GameObject& hurt = GameObject::Create("hurtbox", &first.transform());
    auto& hurtCol = hurt.AddComponent<SphereCollider>();
    hurtCol.SetRadius(0.3f);
    hurtCol.SetIsTrigger(true);
    Step(2);
    EXPECT_TRUE(first.log.empty());
    hurt.transform().SetParent(&second.transform(), false);  // now inside the zone
    Step(2);
    EXPECT_EQ(second.Count("trigger-enter zone"), 1);
    EXPECT_EQ(first.Count("trigger-enter zone"), 0);
    EXPECT_EQ(zoneLog->Count("trigger-enter hurtbox"), 1);
    hurt.transform().SetParent(&first.transform(), false);  // out again, with its first owner
    Step(2);
    EXPECT_EQ(second.Count("trigger-exit zone"), 1);
    EXPECT_EQ(first.Count("trigger-exit zone"), 0);
}

TEST_F(TriggerTest, IgnoredPairsAndLayersNeverReport) {
    struct Row {
        const char* how;
        void (*setup)(GameObject& zone, GameObject& ball);
    };
    const Row rows[] = {
        {"collider pair", [](GameObject& z, GameObject& b) {
             Physics::IgnoreCollision(*z.GetComponent<Collider>(), *b.GetComponent<Collider>());
         }},
        {"layer pair", [](GameObject& z, GameObject& b) {
             z.SetLayer(13);
             b.SetLayer(14);
             Physics::IgnoreLayerCollision(13, 14);
         }},
        {"layer changed while inside", [](GameObject& z, GameObject& b) {
             Physics::IgnoreLayerCollision(12, 8);
             z.SetLayer(8);
             b.SetLayer(12);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.how);
        SceneManager::Reset();
        PhysicsWorld::Instance().Reset();
        SetUp();
        const bool late = std::string(r.how) == "layer changed while inside";
        if (!late) r.setup(*zone, *ball);
        ball->transform().SetPosition(Vector3(0, 5, 0));
        Step(3);
        if (late) {
            ASSERT_EQ(zoneLog->Count("trigger-enter ball"), 1);
            r.setup(*zone, *ball);
            Step(3);
            EXPECT_EQ(zoneLog->Count("trigger-exit ball"), 1);
            EXPECT_EQ(zoneLog->log.back(), "trigger-exit ball");
            continue;
        }
        // Still ignored after the collider is switched off and on again.
        ball->GetComponent<SphereCollider>()->SetEnabled(false);
        ball->GetComponent<SphereCollider>()->SetEnabled(true);
        Step(3);
        EXPECT_TRUE(zoneLog->log.empty());
        EXPECT_TRUE(ballLog->log.empty());
    }
}

TEST_F(PhysicsTest, AnIgnoredSolidPairPassesThroughAndCanBeRestored) {
    GameObject& floor = Box("floor", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
    GameObject& a = Ball("a", Vector3(-1, 1, 0), 0.25f);
    GameObject& b = Ball("b", Vector3(1, 1, 0), 0.25f);
    auto& log = a.AddComponent<Recorder>();
    Physics::IgnoreCollision(*floor.GetComponent<Collider>(), *a.GetComponent<Collider>());
    EXPECT_TRUE(Physics::GetIgnoreCollision(*a.GetComponent<Collider>(), *floor.GetComponent<Collider>()));
    Step(60);
    EXPECT_LT(a.transform().position().y, -2.0f);  // fell through
    EXPECT_NEAR(b.transform().position().y, 0.25f, 0.02f);
    EXPECT_TRUE(log.log.empty());
    Physics::IgnoreCollision(*floor.GetComponent<Collider>(), *a.GetComponent<Collider>(), false);
    a.GetComponent<Rigidbody>()->SetPosition(Vector3(-1, 1, 0));
    Step(60);
    EXPECT_NEAR(a.transform().position().y, 0.25f, 0.02f);
    EXPECT_EQ(log.Count("collision-enter floor"), 1);
}

// Messages go only to component types that handle them; whichever way a type comes by its handler
// (its own public one, a base class's, a single callback of the three) it must still be found.
class PublicHandlers : public Component {
public:
    int triggerEnters = 0, collisionExits = 0;
    void OnTriggerEnter(Collider&) override { ++triggerEnters; }
    void OnCollisionExit(const Collision&) override { ++collisionExits; }
};
class InheritedHandlers : public PublicHandlers {};
class TriggerExitOnly : public Component {
public:
    int exits = 0;
    void OnTriggerExit(Collider&) override { ++exits; }
};

TEST_F(TriggerTest, HandlersAreFoundHoweverATypeDeclaresThem) {
    auto& own = ball->AddComponent<PublicHandlers>();
    auto& inherited = ball->AddComponent<InheritedHandlers>();
    auto& exitOnly = ball->AddComponent<TriggerExitOnly>();
    ball->GetComponent<Rigidbody>()->SetVelocity(Vector3(5, 0, 0));
    Step(60);
    for (PublicHandlers* h : {&own, static_cast<PublicHandlers*>(&inherited)}) EXPECT_EQ(h->triggerEnters, 1);
    EXPECT_EQ(exitOnly.exits, 1);

    // A solid contact ended by switching the floor's collider off.
    GameObject& floor = Box("floor", Vector3(0, 0, 0), Vector3(4, 1, 4));
    GameObject& drop = Ball("drop", Vector3(0, 1, 0), 0.2f);
    auto& dropOwn = drop.AddComponent<PublicHandlers>();
    auto& dropInherited = drop.AddComponent<InheritedHandlers>();
    Step(60);
    EXPECT_EQ(dropOwn.collisionExits, 0);
    floor.GetComponent<BoxCollider>()->SetEnabled(false);
    Step();
    EXPECT_EQ(dropOwn.collisionExits, 1);
    EXPECT_EQ(dropInherited.collisionExits, 1);
}

}  // namespace physics_test
