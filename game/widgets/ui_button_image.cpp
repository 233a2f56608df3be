/*
 * Raises OnPress on pointer down while enabled and interactable, and swaps between the sprite
 * found in Awake and the disabled one.
 */
#include "game/widgets/ui_button_image.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/ui_image.hpp"

namespace gameplay {

void UIButtonImage::Awake() {
    _image = GetComponent<engine::UIImage>();
    if (_image) _sprite = _image->sprite();
}

void UIButtonImage::SetInteracable(bool v) {
    _interacable = v;
    // Without a disabled sprite the picture stays as it is.
    if (_disabledSprite && _image) _image->SetSprite(v ? _sprite : _disabledSprite);
}

void UIButtonImage::OnPointerDown(engine::PointerEventData&) {
    if (_interacable && isActiveAndEnabled()) OnPress.Raise();
}

}  // namespace gameplay
