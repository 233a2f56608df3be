// Touches against the UI: what blocks, what clicks, drags that take a press away, and the
// pointer-over-UI answer game input relies on.
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/rect_transform_utility.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_builder.hpp"
#include "tests/engine/ui/ui_test_support.hpp"

using namespace engine;

class RaycastTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Canvas& game = ui::CreateCanvas("GameUI", 0);
        button = &ui::CreateButton("Play", game.transform(), "PLAY");
        button->onClick.Add([this] { ++clicks; });
        centre = {540, 960};
    }
    // The ad network's touch blocker: a full-screen translucent image on a canvas at order 50.
    UIImage& MakeBlocker() {
        Canvas& c = ui::CreateCanvas("adz_touch_block", 50);
        UIImage& img = ui::CreateImage("Block", c.transform(), Color(0, 0, 0, 0.2f));
        ui::Fill(img.rectTransform());
        return img;
    }
    Button* button = nullptr;
    int clicks = 0;
    Vector2 centre;
};

TEST_F(RaycastTest, BlockingOverlayStopsTouchesBelowIt) {
    Tap(centre);
    EXPECT_EQ(clicks, 1);

    UIImage& blocker = MakeBlocker();
    Press(centre);
    EXPECT_TRUE(UI::IsPointerOverUI());
    EXPECT_EQ(EventSystem::RaycastTop(centre), &blocker.gameObject());
    auto all = EventSystem::RaycastAll(centre);
    ASSERT_EQ(all.size(), 1u);  // the layers below are not even reached
    EXPECT_EQ(all[0].sortingOrder, 50);
    Release(centre);
    EXPECT_EQ(clicks, 1) << "the overlay must swallow the tap";

    // Raising the button's canvas above the overlay puts it back on top.
    button->GetComponentInParent<Canvas>()->SetSortingOrder(60);
    Tap(centre);
    EXPECT_EQ(clicks, 2);
    button->GetComponentInParent<Canvas>()->SetSortingOrder(0);

    // A group that does not block lets touches through; so does hiding the overlay.
    auto& group = blocker.gameObject().AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    Tap(centre);
    EXPECT_EQ(clicks, 3);
    group.blocksRaycasts = true;
    blocker.GetComponentInParent<Canvas>()->gameObject().SetActive(false);
    Tap(centre);
    EXPECT_EQ(clicks, 4);
}

TEST_F(RaycastTest, TopmostWithinCanvasAndDisplayOnlyCanvases) {
    Canvas& game = *button->GetComponentInParent<Canvas>();
    // A later sibling is drawn over the button and takes the touch...
    UIImage& cover = ui::CreateImage("Cover", game.transform(), Color::white);
    cover.rectTransform().SetSizeDelta({1000, 1000});
    Tap(centre);
    EXPECT_EQ(clicks, 0);
    // ...unless it does not take touches, like a label.
    cover.raycastTarget = false;
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    // A label on the button (no raycast target) goes through to it; so does a canvas without a
    // raycaster, whatever its order.
    auto& hud = GameObject::Create("Hud");
    hud.AddComponent<Canvas>().SetSortingOrder(99);
    UIImage& full = ui::CreateImage("Full", hud.transform(), Color::white);
    ui::Fill(full.rectTransform());
    Tap(centre);
    EXPECT_EQ(clicks, 2);
    // Off the button and off every blocking graphic, the pointer is not over UI.
    Press({10, 10});
    EXPECT_FALSE(UI::IsPointerOverUI());
    Release({10, 10});
}

TEST_F(RaycastTest, ClickNeedsPressAndReleaseOnTheButtonWhileInteractable) {
    Press(centre);
    EXPECT_EQ(button->currentState(), Selectable::State::Pressed);
    Release({10, 10});  // released elsewhere
    EXPECT_EQ(clicks, 0);

    button->SetInteractable(false);
    Tap(centre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->currentState(), Selectable::State::Disabled);
    button->SetInteractable(true);

    auto& group = button->GetComponentInParent<Canvas>()->gameObject().AddComponent<CanvasGroup>();
    group.interactable = false;
    Tap(centre);
    EXPECT_EQ(clicks, 0);
    group.interactable = true;

    // Scripts click by object.
    EXPECT_TRUE(EventSystem::Click(button->gameObject()));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(RectTransformUtility::ScreenCenter(button->GetComponent<UIImage>()->rectTransform()), centre);
}

TEST_F(RaycastTest, DraggingAScrollListTakesThePressFromItsButton) {
    Canvas& c = ui::CreateCanvas("List", 10);
    RectTransform& view = ui::CreateRect("Viewport", c.transform(), {600, 800});
    auto& bg = view.gameObject().AddComponent<UIImage>();
    (void)bg;
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = ScrollRect::MovementType::Clamped;
    RectTransform& content = ui::CreateRect("Content", view.transform(), {600, 2000});
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 2000});
    content.SetAnchoredPosition({0, 0});
    scroll.SetContent(&content);
    Button& item = ui::CreateButton("Item", content.transform(), "ITEM");
    int itemClicks = 0;
    item.onClick.Add([&] { ++itemClicks; });
    item.GetComponent<UIImage>()->rectTransform().SetAnchoredPosition({0, 700});  // near the view's centre
    UISystem::ForceLayout();
    Vector2 at = RectTransformUtility::ScreenCenter(item.GetComponent<UIImage>()->rectTransform());

    Tap(at);
    EXPECT_EQ(itemClicks, 1);

    scroll.inertia = false;
    Press(at);
    for (int i = 1; i <= 5; ++i) MoveTo(at + Vector2(0, 40.0f * static_cast<float>(i)));
    Release(at + Vector2(0, 200));
    EXPECT_EQ(itemClicks, 1) << "a drag is not a tap";
    EXPECT_NEAR(content.anchoredPosition().y, 200, 1.0f);  // followed the finger (1 unit = 1 px here)
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1 - 200.0f / 1200.0f, 0.01f);

    // With inertia a flick glides on after the finger lifts, then comes to rest.
    scroll.inertia = true;
    Press(at);
    for (int i = 1; i <= 3; ++i) MoveTo(at + Vector2(0, 60.0f * static_cast<float>(i)));
    Release(at + Vector2(0, 180));
    float atRelease = content.anchoredPosition().y;
    Frames(300);
    EXPECT_GT(content.anchoredPosition().y, atRelease + 50);
    EXPECT_EQ(scroll.velocity, Vector2(0));

    // Clamped at the end however far it is dragged.
    Press(at);
    for (int i = 1; i <= 10; ++i) MoveTo(at + Vector2(0, 300.0f * static_cast<float>(i)));
    Release(at + Vector2(0, 3000));
    Frames(30);
    EXPECT_NEAR(content.anchoredPosition().y, 1200, 1.0f);
}
