/*
 * Keeps an edited string, its caret and the one focused field in step with the text, placeholder
 * and caret objects on screen. Typed text and keys come in through the static feed calls, go to
 * the field in g_focused, edit a decoded copy of _text and are stored back as UTF-8; Apply() then
 * updates the display and raises the change event. The caret counts code points, not bytes, so it
 * indexes the decoded string. Activation sets _focused and g_focused together and tells the
 * platform handler; ending the edit undoes both.
 */
#include "engine/ui/input_field.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/utf8.hpp"

namespace engine {
namespace {
InputField* g_focused = nullptr;
// A function-local static is built on first use, so a handler can be set during static
// initialisation whatever the file order.
std::function<void(bool)>& TextInputHandler() {
    static std::function<void(bool)> h;
    return h;
}
// Works on decoded text, so a cut never splits a multi-byte character; a limit of 0 leaves the
// string whole.
std::u32string Clip(std::u32string s, int limit) {
    if (limit > 0 && static_cast<int>(s.size()) > limit) s.resize(static_cast<std::size_t>(limit));
    return s;
}
}  // namespace

InputField* InputField::focused() { return g_focused; }
bool InputField::FeedTextToFocused(std::string_view utf8) {
    if (!g_focused) return false;
    g_focused->FeedText(utf8);
    return true;
}
bool InputField::FeedKeyToFocused(Key key) {
    if (!g_focused) return false;
    g_focused->FeedKey(key);
    return true;
}
void InputField::SetTextInputHandler(std::function<void(bool)> handler) { TextInputHandler() = std::move(handler); }

void InputField::Awake() {
    Selectable::Awake();
    if (!_textComponent) SetTextComponent(GetComponentInChildren<Text>(true));
    Apply(false);
}

void InputField::SetTextComponent(Text* t) {
    _textComponent = t;
    if (t) t->SetRichText(false);
    Apply(false);
}
void InputField::SetPlaceholder(Graphic* g) {
    _placeholder = g;
    Apply(false);
}

void InputField::SetCharacterLimit(int limit) {
    _limit = std::max(0, limit);
    std::u32string s = utf8::Decode(_text);
    if (_limit > 0 && static_cast<int>(s.size()) > _limit) SetText(utf8::Encode(Clip(s, _limit)));
}

void InputField::Apply(bool notify) {
    int len = static_cast<int>(utf8::Length(_text));
    // Clamped on each call because the new text may be shorter than the old caret position.
    _caret = std::clamp(_caret, 0, len);
    if (_textComponent) _textComponent->SetText(_text);
    if (_placeholder) _placeholder->gameObject().SetActive(_text.empty());
    // Raised last, so listeners find the display already updated.
    if (notify) onValueChanged.Raise(_text);
}

void InputField::SetText(const std::string& text) {
    std::string clipped = utf8::Encode(Clip(utf8::Decode(text), _limit));
    // Compared after clipping: with a limit of 3 and "abc" stored, setting "abcd" changes nothing
    // and raises no event.
    if (clipped == _text) return;
    _text = clipped;
    Apply(true);
}
void InputField::SetTextWithoutNotify(const std::string& text) {
    _text = utf8::Encode(Clip(utf8::Decode(text), _limit));
    Apply(false);
}

void InputField::SetCaretPosition(int pos) {
    _caret = std::clamp(pos, 0, static_cast<int>(utf8::Length(_text)));
    _blink = 0;
}

void InputField::ActivateInputField() {
    if (_focused || !IsInteractable() || !isActiveAndEnabled()) return;
    // The other field finishes first, so its onEndEdit runs and the handler gets false before it
    // gets true for this one.
    if (g_focused && g_focused != this) g_focused->DeactivateInputField();
    _focused = true;
    g_focused = this;
    _textAtFocus = _text;
    _caret = static_cast<int>(utf8::Length(_text));
    _blink = 0;
    if (TextInputHandler()) TextInputHandler()(true);
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before the handler and listeners run, so a nested call, such as a listener disabling
    // this field, returns at the check above and does not raise onEndEdit twice.
    _focused = false;
    if (g_focused == this) g_focused = nullptr;
    if (_caretImage) _caretImage->gameObject().SetActive(false);
    if (TextInputHandler()) TextInputHandler()(false);
    onEndEdit.Raise(_text);
}

void InputField::FeedText(std::string_view utf8Text) {
    if (!_focused) return;
    std::u32string s = utf8::Decode(_text);
    bool changed = false;
    for (char32_t c : utf8::Decode(utf8Text)) {
        if (c < 0x20 || c == 0x7F || c == 0xFFFD) continue;  // control characters and junk bytes
        // With a limit of 5 and "abcd" stored, feeding "xyz" takes the x and drops the rest.
        if (_limit > 0 && static_cast<int>(s.size()) >= _limit) break;
        s.insert(s.begin() + _caret, c);
        ++_caret;
        changed = true;
    }
    if (!changed) return;
    _text = utf8::Encode(s);
    _blink = 0;
    Apply(true);
}

void InputField::FeedKey(Key key) {
    if (!_focused) return;
    std::u32string s = utf8::Decode(_text);
    int len = static_cast<int>(s.size());
    _blink = 0;
    switch (key) {
        case Key::Backspace:
            if (_caret > 0) {
                s.erase(s.begin() + (_caret - 1));
                // Moved before Apply(), which clamps: with "abc" and the caret at 3, clamping
                // first would give 2 and the decrement would then give 1.
                --_caret;
                _text = utf8::Encode(s);
                Apply(true);
            }
            break;
        case Key::Delete:
            if (_caret < len) {
                s.erase(s.begin() + _caret);
                _text = utf8::Encode(s);
                Apply(true);
            }
            break;
        case Key::Left: _caret = std::max(0, _caret - 1); break;
        case Key::Right: _caret = std::min(len, _caret + 1); break;
        case Key::Home: _caret = 0; break;
        case Key::End: _caret = len; break;
        case Key::Return: DeactivateInputField(); break;
        case Key::Escape:
            // Escape gives back what was there before the edit.
            if (_text != _textAtFocus) {
                _text = _textAtFocus;
                // Listeners hear the restored text as a change, then get it again through
                // onEndEdit.
                Apply(true);
            }
            DeactivateInputField();
            break;
    }
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnDestroy() {
    // Gives up focus and platform input without raising onEndEdit.
    if (g_focused == this) {
        g_focused = nullptr;
        if (TextInputHandler()) TextInputHandler()(false);
    }
}

void InputField::PlaceCaret() {
    if (!_textComponent) return;
    if (!_caretImage) {
        GameObject& go = GameObject::Create("Caret", &_textComponent->transform());
        auto& img = go.AddComponent<UIImage>();
        img.raycastTarget = false;
        _caretImage = &img;
    }
    UIImage& img = *_caretImage;
    TextCaretStop stop = _textComponent->CaretStop(_caret);
    RectTransform& rt = img.rectTransform();
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The pivot is the bottom centre, so the position set below is the caret's foot. With ascender
    // 20 and descender -5 it is 25 high and starts 5 below the baseline.
    rt.SetPivot({0.5f, 0});
    float h = stop.ascender - stop.descender;
    rt.SetSizeDelta({caretWidth, h});
    // The text's own space has its pivot at the origin; the caret's anchors sit at the text's
    // centre, so offset from there.
    Rect tr = _textComponent->rectTransform().rect();
    rt.SetAnchoredPosition(Vector2(stop.x, stop.baseline + stop.descender) - tr.center());
    img.SetColor(caretColor);
    // At 0.85 blinks a second a cycle lasts about 1.18 s and the caret shows for its first half,
    // so setting _blink to 0 shows it at once. A rate of 0 or less keeps it on.
    bool on = caretBlinkRate <= 0 || std::fmod(_blink * caretBlinkRate, 1.0f) < 0.5f;
    img.gameObject().SetActive(on);
}

void InputField::Update() {
    Selectable::Update();
    if (!_focused) return;
    _blink += Time::unscaledDeltaTime();
    PlaceCaret();
}

}  // namespace engine
