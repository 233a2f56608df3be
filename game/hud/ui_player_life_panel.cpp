/*
 * _lifes counts the remaining lives and also indexes LifeImages: hearts below it are alive, and
 * the one at that index is the next to be restored. LifeDecrease and GetLife move the count one
 * step and restyle the single heart concerned, while Revive resets the whole row. SetLifeColor
 * should come before those, as it stores the colour they restore.
 */
#include "game/hud/ui_player_life_panel.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/ui_image.hpp"

namespace gameplay {

void UIPlayerLifePanel::Awake() { _lifes = static_cast<int>(LifeImages.size()); }

void UIPlayerLifePanel::SetAvatar(std::shared_ptr<engine::Sprite> sprite) {
    if (_avatarImage) _avatarImage->SetSprite(std::move(sprite));
}

void UIPlayerLifePanel::SetAvatarColor(const engine::Color& color) {
    if (_avatarImage) _avatarImage->SetColor(ReadableOnPanel(color));
}

engine::Color UIPlayerLifePanel::ReadableOnPanel(const engine::Color& c) {
    // The panel is the colour darkened; a dark fighter's hearts would vanish into it.
    const float luminance = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    // Pure blue has a luminance of 0.114 and becomes (0.65, 0.65, 1); pure green, at 0.587, is
    // kept.
    return luminance < 0.35f ? engine::Lerp(c, engine::Color::white, 0.65f) : c;
}

void UIPlayerLifePanel::SetLifeColor(const engine::Color& c) {
    _color = ReadableOnPanel(c);
    if (_panel) _panel->SetColor(engine::Lerp(c, engine::Color::black, 0.3f));
    for (auto& life : LifeImages) {
        if (!life) continue;
        life->transform().SetLocalScale(engine::Vector3(1));
        life->SetColor(_color);
    }
}

void UIPlayerLifePanel::ShowLastLife() {
    // Testing for exactly 1 also stops the pulse when the last life goes or a second one returns.
    if (_life1Dacing) _life1Dacing->SetActive(_lifes == 1);
}

void UIPlayerLifePanel::LifeDecrease() {
    if (_lifes <= 0) return;
    _lifes -= 1;
    ShowLastLife();
    // The count is already lowered, so hearts go from the end: dropping from 3 to 2 greys index 2.
    if (_lifes < static_cast<int>(LifeImages.size()))
        if (auto& life = LifeImages[static_cast<std::size_t>(_lifes)]) {
            life->SetColor(kLostLife);
            life->transform().SetLocalScale(engine::Vector3(kLostLifeScale, kLostLifeScale, 1));
        }
    if (_lifes == 0) SetAvatarColor(engine::Lerp(_color, engine::Color::white, 0.6f));
}

void UIPlayerLifePanel::Revive() {
    _lifes = kFullLives;
    engine::GameObject* parent = nullptr;
    for (auto& life : LifeImages) {
        if (!life) continue;
        life->transform().SetLocalScale(engine::Vector3(1));
        life->SetColor(_color);
        if (auto* p = life->transform().parent()) parent = &p->gameObject();
    }
    // Off and on again: the icons' pop-in plays once more.
    if (parent) {
        parent->SetActive(false);
        parent->SetActive(true);
    }
    SetAvatarColor(_color);
    if (_life1Dacing) _life1Dacing->SetActive(false);
}

int UIPlayerLifePanel::GetLife() {
    // At full lives nothing changes and the current count is returned.
    if (_lifes < static_cast<int>(LifeImages.size())) {
        if (auto& life = LifeImages[static_cast<std::size_t>(_lifes)]) {
            life->SetColor(_color);
            life->transform().SetLocalScale(engine::Vector3(1));
        }
        _lifes += 1;
        ShowLastLife();
    }
    return _lifes;
}

}  // namespace gameplay
