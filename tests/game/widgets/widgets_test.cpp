// The menus' small widgets: the percentage bar, the touch-down image button, the two-state toggle
// and the confirmation popup.
#include <memory>

#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/io/prefs.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_builder.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/widgets/popup_confirm.hpp"
#include "game/widgets/ui_button_image.hpp"
#include "game/widgets/ui_my_toggle.hpp"
#include "game/widgets/ui_progress_bar.hpp"
#include "tests/support/engine_test.hpp"

using namespace gameplay;

namespace {
// Gives each test a fresh canvas on top of the engine fixture, so widgets are built under a real
// UI root and driven directly through their fields and handlers.
class LobbyWidgetTest : public test_support::EngineTest {
protected:
    void SetUp() override {
        // The base fixture runs first because the canvas is created in the engine state it
        // prepares.
        test_support::EngineTest::SetUp();
        canvas = &engine::ui::CreateCanvas("Canvas");
    }
    engine::Canvas* canvas = nullptr;
};
}  // namespace

TEST_F(LobbyWidgetTest, ProgressBarClampsAndShowsWholePercents) {
    // The 600 width is what the expected right edges below are measured against.
    auto& frame = engine::ui::CreateRect("Progress", canvas->transform(), {600, 40});
    auto& bar = engine::ui::CreateRect("Bar", frame.transform());
    // Stretched over the frame, the bar has a right offset of 0 when full, and pulling that edge
    // in by 600 leaves it no width.
    bar.Stretch();
    auto& label = engine::ui::CreateText("Label", frame.transform(), "");
    auto& progress = frame.gameObject().AddComponent<UIProgressBar>();
    progress._bar = &bar;
    progress._txtProgress = &label;
    Frames(1);
    struct Case {
        float value;
        // Percentages are cut down, not rounded: 73.9 reads "73%", while the bar keeps the
        // fraction and ends 600 * (1 - 0.739) = 156.6 short of the right edge. 130 and -5 go past
        // both ends of the range.
        const char* text;
        float rightEdge;  // the bar's right offset: 0 full, the whole width empty
    } cases[] = {{130, "100%", 0}, {-5, "0%", -600}, {73.9f, "73%", -600 * 0.261f}, {100, "100%", 0}, {0, "0%", -600}};
    for (const Case& c : cases) {
        // The value is written straight to the field, so a frame has to run before the label and
        // bar can be checked.
        progress.m_CurrentProgress = c.value;
        Frames(1);
        EXPECT_EQ(label.text(), c.text) << c.value;
        EXPECT_NEAR(bar.offsetMax().x, c.rightEdge, 0.01f) << c.value;
        // The clamp must reach the field itself, not only what is drawn: after 130 it holds no
        // more than 100.
        EXPECT_GE(progress.m_CurrentProgress, 0);
        EXPECT_LE(progress.m_CurrentProgress, 100);
    }
}

TEST_F(LobbyWidgetTest, ImageButtonFiresOnTouchDownOnlyWhenInteractable) {
    auto normal = engine::Sprite::White();
    // It shares the normal sprite's texture and rect, so the checks below tell the two apart by
    // object identity, not by looks.
    auto disabled = std::make_shared<engine::Sprite>(normal->texture(), normal->rect(), "disabled");
    auto& img = engine::ui::CreateImage("Btn", canvas->transform(), engine::Color::white, normal);
    auto& button = img.gameObject().AddComponent<UIButtonImage>();
    button._disabledSprite = disabled;
    int presses = 0;
    button.OnPress.Add([&] { ++presses; });
    engine::PointerEventData e;
    // The handler is called without any release or click after it, so a count of 1 shows that the
    // touch down alone fires.
    button.OnPointerDown(e);
    EXPECT_EQ(presses, 1);
    button.SetInteracable(false);
    EXPECT_EQ(img.sprite(), disabled);
    button.OnPointerDown(e);
    EXPECT_EQ(presses, 1);
    button.SetInteracable(true);
    // The test never hands the normal sprite to the button, so the button has to restore the one
    // its image had before.
    EXPECT_EQ(img.sprite(), normal);
}

TEST_F(LobbyWidgetTest, TwoStateToggleShowsExactlyOneOfItsObjects) {
    auto& track = engine::ui::CreateImage("Toggle", canvas->transform());
    auto& toggle = track.gameObject().AddComponent<engine::Toggle>();
    auto& check = engine::ui::CreateImage("Check", track.transform());
    toggle.SetGraphic(&check);
    auto& on = engine::GameObject::Create("On", &track.transform());
    auto& off = engine::GameObject::Create("Off", &track.transform());
    // Switched on before the widget exists, so its first look must come from reading the toggle's
    // state, as no change event will reach it.
    toggle.SetIsOn(true);
    // Wired as a template is, before it wakes.
    UIMyToggle* built = nullptr;
    engine::Build("Look", [&](engine::GameObject& root) {
        built = &root.AddComponent<UIMyToggle>();
        built->_toggle = &toggle;
        built->_isOn = &on;
        built->_isOff = &off;
    }, &track.transform());
    UIMyToggle& look = *built;
    EXPECT_EQ(toggle.graphic(), nullptr) << "the toggle's own check mark is gone";
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
    // No frame runs between the change and the checks, so the objects must swap within this call.
    toggle.SetIsOn(false);
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());
    // Switched off, it stops following the toggle.
    look.SetEnabled(false);
    toggle.SetIsOn(true);
    EXPECT_FALSE(on.activeSelf());
    look.SetEnabled(true);
    EXPECT_TRUE(on.activeSelf()) << "and catches up when switched on";
}

TEST_F(LobbyWidgetTest, PopupAnswersOnceAndForgetsItsListenersWhenHidden) {
    // The template has to be registered before it can be instantiated by its path.
    PopupConfirm::Register();
    engine::GameObject* go = engine::Instantiate(PopupConfirm::kPath, &canvas->transform());
    auto* popup = go->GetComponent<PopupConfirm>();
    popup->SetText("restart battle?");
    EXPECT_EQ(popup->text(), "RESTART BATTLE?");
    EXPECT_EQ(popup->_text->text(), "RESTART BATTLE?");
    int yes = 0, no = 0;
    popup->OnYes.Add([&] { ++yes; });
    popup->OnNo.Add([&] { ++no; });
    popup->_yes->Press();
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(go->activeSelf()) << "an answer hides it";
    // Hiding has already cleared both listener lists, and showing the popup again does not bring
    // them back.
    popup->Show();
    popup->_no->Press();
    EXPECT_EQ(no, 0) << "the last caller's answers were dropped with the hiding";
    EXPECT_EQ(yes, 1);
    // With no listeners left, an answer still closes the popup.
    EXPECT_FALSE(go->activeSelf());
}
