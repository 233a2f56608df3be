// World to screen and back: bars that follow fighters, screen edges at the fighters' depth, and
// world-space canvases (damage numbers) drawn and touched through the camera.
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera.hpp"
#include "engine/ui/rect_transform_utility.hpp"
#include "engine/ui/ui_builder.hpp"
#include "engine/ui/ui_image.hpp"
#include "tests/engine/ui/ui_test_support.hpp"

using namespace engine;

namespace {
// A side-view camera 10 units in front of the origin, looking at it.
Matrix4 ViewProjection() {
    Matrix4 proj = glm::perspective(glm::radians(60.0f), 1080.0f / 1920.0f, 0.1f, 100.0f);
    Matrix4 view = glm::lookAt(Vector3(0, 0, 10), Vector3(0), Vector3(0, 1, 0));
    return proj * view;
}
}  // namespace

TEST_F(UITest, BarFollowsAWorldPointAndEdgesAtDepth) {
    const Matrix4 vp = ViewProjection();
    bool front = false;
    EXPECT_EQ(RectTransformUtility::WorldToScreenPoint(vp, Vector3(0), &front), Vector2(540, 960));
    EXPECT_TRUE(front);
    RectTransformUtility::WorldToScreenPoint(vp, Vector3(0, 0, 20), &front);
    EXPECT_FALSE(front) << "behind the camera";

    Canvas& c = ui::CreateCanvas("GameUI");
    RectTransform& container = ui::CreateRect("HPBarContainer", c.transform());
    ui::Fill(container);
    RectTransform& bar = ui::CreateRect("HPBar", container.transform(), {120, 20});
    Screen::SetSize(540, 960);  // a smaller phone: canvas units are not pixels any more
    UISystem::ForceLayout();

    Vector3 fighter(2.0f, 1.5f, 0), offset(0, 0.8f, 0);
    Vector2 screen = RectTransformUtility::WorldToScreenPoint(vp, fighter + offset);
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(container, screen, local));
    bar.SetAnchoredPosition(local);
    Vector2 centre = RectTransformUtility::ScreenCenter(bar);
    EXPECT_NEAR(centre.x, screen.x, 0.01f);
    EXPECT_NEAR(centre.y, screen.y, 0.01f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(bar, screen));

    // The screen's corners at the fighters' depth (10 in front of the camera) project back onto
    // the corners, and lie in the fighters' plane.
    for (Vector2 corner : {Vector2(0, 0), Vector2(540, 960)}) {
        Vector3 w = RectTransformUtility::ScreenToWorldPointAtDepth(vp, corner, {0, 0, 10}, {0, 0, -1}, 10);
        EXPECT_NEAR(w.z, 0, 1e-3f);
        Vector2 back = RectTransformUtility::WorldToScreenPoint(vp, w);
        EXPECT_NEAR(back.x, corner.x, 0.05f);
        EXPECT_NEAR(back.y, corner.y, 0.05f);
    }
}

TEST_F(UITest, WorldSpaceCanvasProjectsThroughItsCamera) {
    auto& go = GameObject::Create("Numbers");
    auto& canvas = go.AddComponent<Canvas>();
    canvas.SetRenderMode(Canvas::RenderMode::WorldSpace);
    go.AddComponent<GraphicRaycaster>();
    UIImage& img = ui::CreateImage("Spark", go.transform(), Color::white);
    img.rectTransform().SetSizeDelta({1, 1});  // one world unit
    img.transform().SetPosition({1, 0, 0});

    // Without a camera nothing can be placed on screen, so nothing is drawn.
    EXPECT_TRUE(UISystem::Get().BuildDrawLists().empty());
    const Matrix4 vp = ViewProjection();
    canvas.SetWorldCamera([vp] { return vp; });
    auto lists = UISystem::Get().BuildDrawLists();
    ASSERT_EQ(lists.size(), 1u);
    Vector2 want = RectTransformUtility::WorldToScreenPoint(vp, {1.5f, 0.5f, 0});  // the top-right corner
    const UIVertex& tr = lists[0].vertices[2];
    EXPECT_NEAR(tr.x, want.x, 0.05f);
    EXPECT_NEAR(tr.y, want.y, 0.05f);

    Vector2 centre = RectTransformUtility::WorldToScreenPoint(vp, {1, 0, 0});
    EXPECT_EQ(EventSystem::RaycastTop(centre), &img.gameObject());
    EXPECT_EQ(EventSystem::RaycastTop(RectTransformUtility::WorldToScreenPoint(vp, {-1, 0, 0})), nullptr);
}

// The game hands the UI its camera as a view-projection; the UI's projection must land where the
// camera itself says the point is.
TEST_F(UITest, AgreesWithTheSceneCamera) {
    auto& go = GameObject::Create("Main Camera");
    go.transform().SetPosition({1, 2, -12});
    auto& cam = go.AddComponent<Camera>();
    const Matrix4 vp = cam.projectionMatrix() * cam.worldToCameraMatrix();
    for (Vector3 p : {Vector3(0), Vector3(3, -1, 0), Vector3(-4, 5, 2)}) {
        Vector3 want = cam.WorldToScreenPoint(p);
        Vector2 got = RectTransformUtility::WorldToScreenPoint(vp, p);
        EXPECT_NEAR(got.x, want.x, 0.05f);
        EXPECT_NEAR(got.y, want.y, 0.05f);
    }
}
