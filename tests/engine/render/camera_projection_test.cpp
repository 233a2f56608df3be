/*
 * Checks the camera's conversions between world, viewport and screen space, first against values
 * worked out by hand and then against its own matrices. Viewport x and y run from 0 to 1 with the
 * origin at the bottom left, and z is the distance in front of the camera. The hand-worked tests
 * rely on a 1080 x 1920 screen.
 */
#include <cmath>

#include "engine/render/camera.hpp"
#include "render_test_support.hpp"

using namespace engine;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

using CameraProjection = RenderTest;

TEST_F(CameraProjection, PerspectiveEdgesAndScreenPixels) {
    Camera& cam = MakeCamera({0, 0, -10});
    cam.fieldOfView = 60;
    const float aspect = 1080.0f / 1920.0f;
    // Half the visible height at distance 10: 10 * tan(30) is about 5.77. Half the width is that
    // times the aspect of 0.5625, about 3.25.
    const float half = 10 * std::tan(30 * kDeg2Rad);

    ExpectNear(cam.WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10});
    ExpectNear(cam.WorldToViewportPoint({0, half, 0}), {0.5f, 1, 10});
    ExpectNear(cam.WorldToViewportPoint({-half * aspect, -half, 0}), {0, 0, 10});
    // Pixels are about a thousand times larger than viewport units, hence the wider tolerance.
    ExpectNear(cam.WorldToScreenPoint({0, 0, 0}), {540, 960, 10}, 0.05f);
    ExpectNear(cam.ScreenToWorldPoint({1080, 1920, 10}), {half * aspect, half, 0});

    // Twice as far, the same point sits half as far from the centre.
    ExpectNear(cam.WorldToViewportPoint({0, half, 10}), {0.5f, 0.75f, 20});
}

TEST_F(CameraProjection, OrthographicIgnoresDepth) {
    Camera& cam = MakeCamera({2, 1, -10});
    cam.orthographic = true;
    cam.orthographicSize = 5;
    const float aspect = 1080.0f / 1920.0f;
    // The size is half the view height, so from y = 1 the top edge lies at 6.
    ExpectNear(cam.WorldToViewportPoint({2, 6, 0}), {0.5f, 1, 10});
    ExpectNear(cam.WorldToViewportPoint({2, 6, 40}), {0.5f, 1, 50});
    // The right edge is at 2 + 5 * 0.5625 = 4.8125, and depth 3 from z = -10 gives -7.
    ExpectNear(cam.ViewportToWorldPoint({1, 0.5f, 3}), {2 + 5 * aspect, 1, -7});
    // Off centre on purpose: a perspective ray would lean here, an orthographic one stays parallel
    // to the view.
    Ray r = cam.ViewportPointToRay({0.25f, 0.5f, 0});
    ExpectNear(r.direction, {0, 0, 1});
}

// Every camera set-up: the analytic conversions invert each other and agree with the matrices the
// GL backend draws with.
TEST_F(CameraProjection, ConversionsAgreeWithTheDrawingMatrices) {
    struct Case {
        bool ortho;
        float fov;
        Vector3 position;
        Vector3 euler;
        Vector4 rect;
    };
    // The last two rects cover half the screen, which changes the aspect the camera must use.
    const Case cases[] = {
        {false, 60, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
        {false, 35, {3, 4, -20}, {10, 30, 0}, {0, 0, 1, 1}},
        {false, 75, {-5, 2, -8}, {-20, -45, 15}, {0.5f, 0, 0.5f, 1}},
        {true, 60, {1, 1, -5}, {0, 20, 0}, {0, 0.25f, 1, 0.5f}},
    };
    const Vector3 points[] = {{0.5f, 0.5f, 5}, {0.1f, 0.9f, 12}, {0.8f, 0.2f, 30}};
    for (const Case& c : cases) {
        Camera& cam = MakeCamera(c.position, "Untagged");
        cam.orthographic = c.ortho;
        cam.fieldOfView = c.fov;
        cam.rect = c.rect;
        cam.transform().SetEulerAngles(c.euler);
        Matrix4 vp = cam.projectionMatrix() * cam.worldToCameraMatrix();
        for (const Vector3& v : points) {
            Vector3 w = cam.ViewportToWorldPoint(v);
            ExpectNear(cam.WorldToViewportPoint(w), v);
            Vector4 clip = vp * Vector4(w, 1);
            // After the divide by w, x and y run from -1 to 1. Halving and adding 0.5 brings them
            // to viewport range.
            EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, v.x, 1e-3f);
            EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, v.y, 1e-3f);
            // A ray through the point passes through it.
            Ray r = cam.ViewportPointToRay(v);
            // Projecting onto the direction gives the distance along the ray only because the
            // direction has unit length.
            float along = glm::dot(w - r.origin, r.direction);
            ExpectNear(r.GetPoint(along), w, 2e-3f);
            ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(w)), w, 2e-3f);
        }
        Destroy(cam.gameObject());
        // Destroy() takes effect during a frame, so one must pass before the next camera is made.
        Frames(1);
    }
}

TEST_F(CameraProjection, MainIsTheTaggedCameraElseTheFirstBase) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& plain = MakeCamera({0, 0, -10}, "Untagged");
    EXPECT_EQ(Camera::main(), &plain);
    // Created later than the plain camera, yet the tag wins. Once disabled, it no longer counts.
    Camera& tagged = MakeCamera({0, 0, -10});
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &plain);
}
