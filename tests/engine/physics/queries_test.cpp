// Ray casts, sphere casts and overlap spheres with layer masks and trigger choices.
#include <array>

#include "physics_fixture.hpp"

namespace physics_test {

TEST_F(PhysicsTest, SphereCastDownFindsACarryingPlatformOnlyThroughItsLayer) {
    Box("ground", Vector3(0, 0, 0), Vector3(4, 1, 2), 8);     // top at 0.5
    Box("mover", Vector3(10, 2, 0), Vector3(4, 0.5f, 2), 9);  // top at 2.25
    RaycastHit hit;
    // Over the layer-9 platform: found with its mask.
    ASSERT_TRUE(Physics::SphereCast(Vector3(10, 4, 0), 0.25f, vec3::down, hit, 5, LayerMask::Of(9)));
    EXPECT_EQ(hit.collider->gameObject().name(), "mover");
    EXPECT_NEAR(hit.distance, 4 - 2.25f - 0.25f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 2.25f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    // Over the layer-8 ground: not with the mask of layer 9, found with layer 8.
    EXPECT_FALSE(Physics::SphereCast(Vector3(0, 4, 0), 0.25f, vec3::down, hit, 5, LayerMask::Of(9)));
    ASSERT_TRUE(Physics::SphereCast(Vector3(0, 4, 0), 0.25f, vec3::down, hit, 5, LayerMask::Of(8)));
    EXPECT_EQ(hit.collider->gameObject().name(), "ground");
    // Too short to reach.
    EXPECT_FALSE(Physics::SphereCast(Vector3(0, 4, 0), 0.25f, vec3::down, hit, 3.0f, LayerMask::Of(8)));
    // Off the edge the sphere still catches the corner, rounded: the hit point is on the edge.
    ASSERT_TRUE(Physics::SphereCast(Vector3(2.1f, 4, 0), 0.25f, vec3::down, hit, 5, LayerMask::Of(8)));
    EXPECT_NEAR(hit.point.x, 2.0f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    EXPECT_GT(hit.distance, 4 - 0.5f - 0.25f);
}

TEST_F(PhysicsTest, SphereCastStartingInContactHitsAtDistanceZero) {
    Box("ground", Vector3(0, 0, 0), Vector3(4, 1, 2), 8);
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vector3(0, 0.6f, 0), 0.25f, vec3::down, hit, 0.5f, LayerMask::Of(8)));
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-5f);
    EXPECT_EQ(hit.normal, vec3::up);
}

TEST_F(PhysicsTest, RayCastSeesALedgeTriggerUnlessToldNotTo) {
    GameObject& ledge = Box("ledge", Vector3(2, 1, 0), Vector3(0.2f, 0.2f, 0.2f));
    ledge.SetTag("Ledge");
    ledge.GetComponent<BoxCollider>()->SetIsTrigger(true);
    Box("wall", Vector3(4, 1, 0), Vector3(1, 4, 2));
    GameObject& self = Fighter("self", Vector3(0, 0.5f, 0));
    const Vector3 from = self.transform().position() + Vector3(0, 0.5f, 0);  // inside its own capsule
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(from, vec3::right, hit, 10));
    EXPECT_TRUE(hit.collider->CompareTag("Ledge"));
    EXPECT_NEAR(hit.distance, 1.9f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    ASSERT_TRUE(Physics::Raycast(from, vec3::right, hit, 10, Physics::kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name(), "wall");
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast(from, vec3::right, hit, 10));
    EXPECT_EQ(hit.collider->gameObject().name(), "wall");
    ASSERT_TRUE(Physics::Raycast(from, vec3::right, hit, 10, Physics::kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_TRUE(hit.collider->CompareTag("Ledge"));
    // Short of the ledge: nothing (the caster's own capsule holds the origin and is not hit).
    EXPECT_FALSE(Physics::Raycast(from, vec3::right, 1.5f, Physics::kDefaultRaycastLayers,
                                  QueryTriggerInteraction::Collide));
}

TEST_F(PhysicsTest, SlantedRaysAndCastsHitWhatTheirPathMeets) {
    Box("box", Vector3(5, 5, 0), Vector3(2, 2, 2));  // corner nearest the origin at (4, 4)
    Ball("ball", Vector3(-6, 3, 0), 1, false);
    struct Case {
        Vector3 origin, direction;
        float radius, distance;  // distance < 0: nothing is hit
    } cases[] = {
        {Vector3(0, 0, 0), Vector3(1, 1.2f, 0), 0, 4 * std::sqrt(2.44f)},    // the left face at y = 4.8
        {Vector3(9, 9, 0), Vector3(-1, -1.2f, 0), 0, 3 * std::sqrt(2.44f)},  // the right face at y = 5.4
        {Vector3(0, 0, 0), Vector3(1, 1.6f, 0), 0, -1},           // passes over the box's corner
        {Vector3(0, 0, 0), Vector3(1, 1.6f, 0), 0.5f, 3.5f * std::sqrt(3.56f)},  // a sphere that wide meets the left face
        {Vector3(0, 0, 0), Vector3(-2, 1, 0), 0, std::sqrt(45.0f) - 1},  // through the ball's centre
        {Vector3(0, 0, 0), Vector3(-2, 1, 0.6f), 0, -1},          // beside the ball, off the plane
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.origin.x << "," << c.origin.y << " towards " << c.direction.x
                                        << "," << c.direction.y << "," << c.direction.z << " radius " << c.radius);
        RaycastHit hit;
        const bool found = c.radius > 0 ? Physics::SphereCast(c.origin, c.radius, c.direction, hit, 20)
                                        : Physics::Raycast(c.origin, c.direction, hit, 20);
        ASSERT_EQ(found, c.distance >= 0);
        if (found) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        }
    }
}

TEST_F(PhysicsTest, RaycastAllListsHitsNearestFirstUpToTheBuffer) {
    for (int i = 0; i < 5; ++i) Box("b" + std::to_string(i), Vector3(10.0f - 2 * i, 0, 0), Vector3(0.5f, 1, 1), i == 4 ? 2 : 0);
    std::array<RaycastHit, 3> hits;
    int n = Physics::RaycastNonAlloc(Vector3(-1, 0, 0), vec3::right, hits, 100);
    ASSERT_EQ(n, 3);
    // b4 (x = 2) is on the "Ignore Raycast" layer, so the nearest are b3, b2, b1.
    EXPECT_EQ(hits[0].collider->gameObject().name(), "b3");
    EXPECT_EQ(hits[1].collider->gameObject().name(), "b2");
    EXPECT_EQ(hits[2].collider->gameObject().name(), "b1");
    EXPECT_LT(hits[0].distance, hits[1].distance);
    std::array<RaycastHit, 8> all;
    EXPECT_EQ(Physics::RaycastNonAlloc(Vector3(-1, 0, 0), vec3::right, all, 100, Physics::kAllLayers), 5);
}

TEST_F(PhysicsTest, OverlapSphereReturnsAtMostNNearestFirstOnTheMaskedLayers) {
    for (int i = 0; i < 6; ++i) {
        GameObject& f = Fighter("f" + std::to_string(i), Vector3(0.5f + i, 0, 0));
        f.SetLayer(i % 2 ? 7 : 12);
        f.GetComponent<Rigidbody>()->SetUseGravity(false);
    }
    std::array<Collider*, 3> few{};
    std::array<Collider*, 10> many{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(0, 0.5f, 0), 20, few), 3);
    EXPECT_EQ(few[0]->gameObject().name(), "f0");
    EXPECT_EQ(few[2]->gameObject().name(), "f2");
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(0, 0.5f, 0), 20, many), 6);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(0, 0.5f, 0), 20, many, LayerMask::Of(7)), 3);
    EXPECT_EQ(many[0]->gameObject().name(), "f1");
    // Radius: only what the sphere reaches (f0's capsule surface is 0.25 m from x = 0.5).
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(0, 0.5f, 0), 0.3f, many), 1);
    EXPECT_FALSE(Physics::CheckSphere(Vector3(0, 0.5f, 0), 0.2f));
}

TEST_F(PhysicsTest, QueriesSeeCollidersWhereCodeJustPutThem) {
    GameObject& box = Box("box", Vector3(0, 0, 0), Vector3(1, 1, 1));
    Step();
    box.transform().SetPosition(Vector3(5, 0, 0));  // no step in between
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), vec3::down, hit, 10));
    ASSERT_TRUE(Physics::Raycast(Vector3(5, 5, 0), vec3::down, hit, 10));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    box.transform().SetLocalScale(Vector3(2, 2, 2));
    ASSERT_TRUE(Physics::Raycast(Vector3(5, 5, 0), vec3::down, hit, 10));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    box.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Vector3(5, 5, 0), vec3::down, hit, 10));
}

// Queries keep their own placed shapes and layers between steps: each change below comes after a
// query has seen the old one, with no step in between.
TEST_F(PhysicsTest, QueriesSeeShapeTriggerLayerAndEnableChangesBeforeTheNextStep) {
    GameObject& box = Box("box", Vector3(0, 0, 0), Vector3(1, 1, 1));
    GameObject& holder = GameObject::Create("holder");
    GameObject& ball = GameObject::Create("ball", &holder.transform());
    ball.AddComponent<SphereCollider>().SetRadius(0.5f);
    ball.transform().SetLocalPosition(Vector3(10, 0, 0));
    Step();
    auto down = [](float x, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
        RaycastHit hit;
        return Physics::Raycast(Vector3(x, 5, 0), vec3::down, hit, 10, Physics::kDefaultRaycastLayers, q)
                   ? hit.distance
                   : -1.0f;
    };
    auto* collider = box.GetComponent<BoxCollider>();
    EXPECT_NEAR(down(0), 4.5f, 1e-4f);
    collider->SetSize(Vector3(1, 3, 1));
    EXPECT_NEAR(down(0), 3.5f, 1e-4f);
    collider->SetCenter(Vector3(3, 0, 0));
    EXPECT_FLOAT_EQ(down(0), -1.0f);
    EXPECT_NEAR(down(3), 3.5f, 1e-4f);
    collider->SetIsTrigger(true);
    EXPECT_FLOAT_EQ(down(3, QueryTriggerInteraction::Ignore), -1.0f);
    EXPECT_NEAR(down(3, QueryTriggerInteraction::Collide), 3.5f, 1e-4f);
    collider->SetIsTrigger(false);
    collider->SetEnabled(false);
    EXPECT_FLOAT_EQ(down(3), -1.0f);
    collider->SetEnabled(true);
    EXPECT_NEAR(down(3), 3.5f, 1e-4f);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Vector3(3, 5, 0), vec3::down, hit, 10, LayerMask::Of(0)));
    box.SetLayer(9);
    EXPECT_FALSE(Physics::Raycast(Vector3(3, 5, 0), vec3::down, hit, 10, LayerMask::Of(0)));
    EXPECT_TRUE(Physics::Raycast(Vector3(3, 5, 0), vec3::down, hit, 10, LayerMask::Of(9)));
    // A collider on a child follows its parent's move and scale.
    EXPECT_NEAR(down(10), 4.5f, 1e-4f);
    holder.transform().SetPosition(Vector3(-5, 0, 0));
    EXPECT_FLOAT_EQ(down(10), -1.0f);
    EXPECT_NEAR(down(5), 4.5f, 1e-4f);
    holder.transform().SetLocalScale(Vector3(2, 2, 2));  // the ball is now at x = 15, radius 1
    EXPECT_NEAR(down(15), 4.0f, 1e-4f);
    std::array<Collider*, 4> near{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(15, 1.5f, 0), 0.6f, near), 1);
    EXPECT_EQ(near[0], ball.GetComponent<SphereCollider>());
}

TEST_F(PhysicsTest, ABodyMovedByCodeReportsAndStepsOnFromThere) {
    GameObject& f = Fighter("f", Vector3(0, 5, 0));
    f.GetComponent<Rigidbody>()->SetUseGravity(false);
    auto* rb = f.GetComponent<Rigidbody>();
    rb->SetVelocity(Vector3(1, 0, 0));
    Step();
    f.transform().SetPosition(Vector3(-3, 2, 0));
    EXPECT_EQ(rb->position(), Vector3(-3, 2, 0));
    Step();
    EXPECT_NEAR(f.transform().position().x, -3 + Time::kFixedDeltaTime, 1e-4f);
    EXPECT_NEAR(f.transform().position().y, 2, 1e-4f);
    EXPECT_NEAR(rb->position().x, f.transform().position().x, 1e-5f);
}

TEST_F(PhysicsTest, BoundsAndClosestPointFollowTheShapeAndTheTransform) {
    GameObject& f = Fighter("f", Vector3(1, 2, 0));
    f.transform().SetLocalScale(Vector3(2, 1, 2));
    Bounds b = f.GetComponent<CapsuleCollider>()->bounds();
    EXPECT_NEAR(b.center.y, 2.5f, 1e-5f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);  // radius 0.25 scaled by 2
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);  // the height does not shrink below the caps
    GameObject& box = Box("box", Vector3(0, 0, 0), Vector3(2, 1, 1));
    box.transform().SetRotation(Euler(0, 0, 90));
    Bounds bb = box.GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(bb.extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(bb.extents.y, 1.0f, 1e-5f);
    Vector3 p = box.GetComponent<BoxCollider>()->ClosestPoint(Vector3(0, 5, 0));
    EXPECT_NEAR(p.y, 1.0f, 1e-5f);

    // Read again after each kind of change, and while the collider is out of the world.
    auto* col = box.GetComponent<BoxCollider>();
    col->SetSize(Vector3(4, 1, 1));
    EXPECT_NEAR(col->bounds().extents.y, 2.0f, 1e-5f);
    col->SetCenter(Vector3(1, 0, 0));  // along the box's own x, which points up
    EXPECT_NEAR(col->bounds().center.y, 1.0f, 1e-5f);
    EXPECT_NEAR(col->ClosestPoint(Vector3(0, 5, 0)).y, 3.0f, 1e-5f);
    box.transform().SetLocalScale(Vector3(0.5f, 1, 1));
    EXPECT_NEAR(col->bounds().extents.y, 1.0f, 1e-5f);
    box.transform().SetPosition(Vector3(0, 10, 0));
    EXPECT_NEAR(col->bounds().center.y, 10.5f, 1e-5f);
    col->SetEnabled(false);
    box.transform().SetPosition(Vector3(0, 20, 0));
    EXPECT_NEAR(col->bounds().center.y, 20.5f, 1e-5f);
    col->SetEnabled(true);
    EXPECT_NEAR(col->bounds().center.y, 20.5f, 1e-5f);
    EXPECT_NEAR(col->ClosestPoint(Vector3(0, 30, 0)).y, 21.5f, 1e-5f);
}

}  // namespace physics_test
