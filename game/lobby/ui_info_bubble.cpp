/*
 * Showing stores the current frame number and activates the object; Update then hides it on the
 * first pointer press of any other frame.
 */
#include "game/lobby/ui_info_bubble.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/text.hpp"

namespace gameplay {

void UI_InfoBubble::Start() {
    _started = true;
    // A Show that ran before Start has replaced the -1, so a bubble already asked for stays up.
    if (_shownFrame < 0) gameObject().SetActive(false);
}

void UI_InfoBubble::SetTextInfo(const std::string& text) {
    if (_txtInfo) _txtInfo->SetText(text);
}

void UI_InfoBubble::Show() {
    _shownFrame = engine::Time::frameCount();
    gameObject().SetActive(true);
}

void UI_InfoBubble::Show(const std::string& text) {
    SetTextInfo(text);
    Show();
}

void UI_InfoBubble::Hide() { gameObject().SetActive(false); }

bool UI_InfoBubble::shown() const { return gameObject().activeInHierarchy(); }

void UI_InfoBubble::Update() {
    if (engine::Time::frameCount() != _shownFrame && engine::Input::GetPointerDown()) Hide();
}

}  // namespace gameplay
