// Toggles, toggle groups and the input field.
#include "engine/ui/event_system.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/toggle_group.hpp"
#include "engine/ui/ui_builder.hpp"
#include "tests/engine/ui/ui_test_support.hpp"

using namespace engine;

namespace {
Toggle& MakeToggle(Transform& parent, const char* name, Vector2 pos) {
    UIImage& bg = ui::CreateImage(name, parent);
    bg.rectTransform().SetAnchoredPosition(pos);
    auto& t = bg.gameObject().AddComponent<Toggle>();
    UIImage& check = ui::CreateImage("Checkmark", bg.transform(), Color::green);
    // With the checkmark out of the raycast, a tap on it lands on the box, which carries the
    // Toggle.
    check.raycastTarget = false;
    t.SetGraphic(&check);
    return t;
}
}  // namespace

TEST_F(UITest, TogglesAndTheirGroup) {
    Canvas& c = ui::CreateCanvas("Settings");
    auto& group = c.gameObject().AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle(c.transform(), "A", {-200, 0});
    Toggle& b = MakeToggle(c.transform(), "B", {200, 0});
    std::vector<std::pair<char, bool>> changes;
    // The listeners go on before the group's Start runs, so that turning on the first toggle is
    // recorded as well.
    a.onValueChanged.Add([&](bool v) { changes.push_back({'a', v}); });
    b.onValueChanged.Add([&](bool v) { changes.push_back({'b', v}); });
    a.SetGroup(&group);
    b.SetGroup(&group);
    Frames(1);  // the group's Start turns the first one on
    EXPECT_TRUE(a.isOn());
    // The toggle shows its state through the checkmark's alpha, 1 when on and 0 when off.
    EXPECT_FLOAT_EQ(a.graphic()->tint().a, 1);
    EXPECT_FLOAT_EQ(b.graphic()->tint().a, 0);

    // The screen is 1080 by 1920 with its centre at (540, 960), and B sits 200 to the right of it.
    Tap({540 + 200, 960});
    EXPECT_FALSE(a.isOn());
    EXPECT_TRUE(b.isOn());
    Tap({540 + 200, 960});  // tapping the one that is on leaves it on without switch-off
    EXPECT_TRUE(b.isOn());
    // Start gives the first entry. The first tap gives the other two, with A going off before B
    // goes on, and the second tap adds nothing.
    std::vector<std::pair<char, bool>> want = {{'a', true}, {'a', false}, {'b', true}};
    EXPECT_EQ(changes, want);

    group.allowSwitchOff = true;
    Tap({540 + 200, 960});
    EXPECT_FALSE(b.isOn());
    b.SetIsOnWithoutNotify(true);
    // The fourth entry is B switched off by the last tap; setting it without notify adds no fifth.
    EXPECT_EQ(changes.size(), 4u);
}

TEST_F(UITest, InputFieldTypingLimitsAndEndEdit) {
    Canvas& c = ui::CreateCanvas("Profile");
    UIImage& box = ui::CreateImage("NameField", c.transform());
    box.rectTransform().SetSizeDelta({600, 100});
    Text& label = ui::CreateText("Text", box.transform(), "");
    ui::Fill(label.rectTransform());
    Text& hint = ui::CreateText("Placeholder", box.transform(), "Enter name");
    auto& field = box.gameObject().AddComponent<InputField>();
    field.SetTextComponent(&label);
    field.SetPlaceholder(&hint);
    // The limit counts characters, not bytes: the name typed below is 6 characters but 7 bytes in
    // UTF-8, which leaves room for two more.
    field.SetCharacterLimit(8);
    std::vector<std::string> changed, ended;
    field.onValueChanged.Add([&](const std::string& s) { changed.push_back(s); });
    field.onEndEdit.Add([&](const std::string& s) { ended.push_back(s); });
    int inputSwitches = 0;
    // The handler is shared by all input fields and refers to a local counter, so it is cleared at
    // the end of the test.
    InputField::SetTextInputHandler([&](bool) { ++inputSwitches; });

    // With no field focused the text goes nowhere and the call returns false.
    EXPECT_FALSE(InputField::FeedTextToFocused("ignored"));
    Tap({540, 960});
    ASSERT_TRUE(field.isFocused());
    EXPECT_EQ(InputField::focused(), &field);
    InputField::FeedTextToFocused("Zoë<b>");  // tags are just letters here
    EXPECT_EQ(field.text(), "Zoë<b>");
    EXPECT_FALSE(label.richText());
    EXPECT_FALSE(hint.gameObject().activeSelf());
    // The literal is split because a hex escape would otherwise take the digits after it as its
    // own. Of the five digits only 1 and 2 fit under the limit.
    InputField::FeedTextToFocused("\x01" "12345");  // a control character is dropped; the limit holds
    EXPECT_EQ(field.text(), "Zoë<b>12");
    // The caret moves from 8 to 7, between the 1 and the 2, so Backspace removes the 1 and leaves
    // the caret at 6.
    field.FeedKey(InputField::Key::Left);
    field.FeedKey(InputField::Key::Backspace);
    EXPECT_EQ(field.text(), "Zoë<b>2");
    EXPECT_EQ(field.caretPosition(), 6);
    Frames(1);  // the caret is drawn
    field.FeedKey(InputField::Key::Return);
    EXPECT_FALSE(field.isFocused());
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], "Zoë<b>2");
    EXPECT_EQ(changed.back(), "Zoë<b>2");

    // Escape gives the old text back; a tap elsewhere ends the edit too.
    Tap({540, 960});
    field.FeedText("X");
    field.FeedKey(InputField::Key::Escape);
    EXPECT_EQ(field.text(), "Zoë<b>2");
    Tap({540, 960});
    field.FeedText("!");
    // The box covers 240 to 840 across and 910 to 1010 up, so this tap misses it.
    Tap({20, 20});
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended.back(), "Zoë<b>2!");
    EXPECT_EQ(inputSwitches, 6);  // on and off for each of the three edits
    InputField::SetTextInputHandler(nullptr);
}
