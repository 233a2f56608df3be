/*
 * Swaps and tints the two images of a skill slot; the base image is looked up on first use, while
 * the icon image has to be assigned from outside.
 */
#include "game/lobby/ui_skill_icon.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/ui_image.hpp"

namespace gameplay {

namespace {
// icon() returns a reference, so the case without an image needs an object that outlives the call.
const std::shared_ptr<engine::Sprite> kNone;
}

engine::UIImage* UI_SkillIcon::base() {
    if (!_base) _base = gameObject().GetComponent<engine::UIImage>();
    return _base.get();
}

void UI_SkillIcon::SetIcon(std::shared_ptr<engine::Sprite> icon) {
    if (!_icon) return;
    // Tested before the move below empties the pointer.
    _icon->gameObject().SetActive(icon != nullptr);
    _icon->SetSprite(std::move(icon));
}

const std::shared_ptr<engine::Sprite>& UI_SkillIcon::icon() const { return _icon ? _icon->sprite() : kNone; }

void UI_SkillIcon::SetColor(float r, float g, float b, float a) {
    const engine::Color c(r, g, b, a);
    if (engine::UIImage* img = base()) img->SetColor(c);
    if (_icon) _icon->SetColor(c);
}

}  // namespace gameplay
