/*
 * Pointer clicks and code presses pass the same check before raising onClick.
 */
#include "engine/ui/button.hpp"

namespace engine {

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Raise();
}

}  // namespace engine
