#pragma once
// InputField: one line of text the player types (the profile name). Tapping it focuses it; the
// window layer feeds typed text (SDL text-input events) and editing keys to the focused field;
// Return, Escape or a tap elsewhere ends the edit. The text component never parses rich-text
// tags, so whatever is typed is shown as typed.
#include <functional>
#include <string>

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class Text;
class Graphic;
class UIImage;

class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class Key { Backspace, Delete, Left, Right, Home, End, Return, Escape };

    const std::string& text() const { return _text; }
    void SetText(const std::string& text);  // raises onValueChanged when it changes
    void SetTextWithoutNotify(const std::string& text);
    // Code points; 0 means no limit.
    int characterLimit() const { return _limit; }
    void SetCharacterLimit(int limit);

    Text* textComponent() const { return _textComponent.get(); }
    void SetTextComponent(Text* t);
    // Shown while the text is empty.
    Graphic* placeholder() const { return _placeholder.get(); }
    void SetPlaceholder(Graphic* g);

    Color caretColor{0.196f, 0.196f, 0.196f, 1};
    float caretWidth = 3;        // canvas units
    float caretBlinkRate = 0.85f;  // blinks a second

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    bool isFocused() const { return _focused; }
    int caretPosition() const { return _caret; }
    void SetCaretPosition(int pos);
    void ActivateInputField();
    void DeactivateInputField();

    // What the window layer calls for the focused field.
    void FeedText(std::string_view utf8);
    void FeedKey(Key key);
    static InputField* focused();
    static bool FeedTextToFocused(std::string_view utf8);
    static bool FeedKeyToFocused(Key key);
    // The window layer's switch for the platform's text input (SDL_StartTextInput / Stop).
    static void SetTextInputHandler(std::function<void(bool active)> handler);

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData&) override {}
    void OnDeselect() override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Apply(bool notify);
    void PlaceCaret();
    std::string _text;
    std::string _textAtFocus;
    int _limit = 0;
    int _caret = 0;  // in code points
    bool _focused = false;
    float _blink = 0;
    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
    Ref<UIImage> _caretImage;
};

}  // namespace engine
