/*
 * Puts up a tinted disc first and swaps in the player's avatar once the loader answers, on each
 * enabling and avatar change.
 */
#include "game/lobby/ui_you_avatar_image.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/sprite.hpp"
#include "game/progress/asset_loader_helper.hpp"
#include "game/progress/player_info.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

void UI_YouAvatarImage::OnEnable() {
    if (!_image) _image = GetComponent<engine::UIImage>();
    _token = PlayerInfo::event_OnAvatarChanged.Add([this](int) { Refresh(); });
    Refresh();
}

void UI_YouAvatarImage::OnDisable() {
    PlayerInfo::event_OnAvatarChanged.Remove(_token);
    _token = 0;
}

void UI_YouAvatarImage::Refresh() {
    if (!_image) return;
    _image->SetSprite(UIStyle::Disc());
    _image->SetColor(UIStyle::kTextMuted);
    const int id = PlayerInfo::avatarID();
    // The answer may come after this component is gone, so the callback captures the image's Ref
    // and not this.
    engine::Ref<engine::UIImage> target = _image;
    // The loader answers on a later frame (and warns once when the picture is missing).
    AssetLoaderHelper::LoadAvatarImage(id, [target, id](std::shared_ptr<const engine::Image> picture) {
        // Drops a late answer: if 5 was picked while 3 was loading, the picture of 3 must not
        // cover it.
        if (!target || !picture || PlayerInfo::avatarID() != id) return;
        std::string path = AssetLoaderHelper::AvatarImageAddress(id);
        if (path.ends_with(".png")) path.resize(path.size() - 4);
        if (auto sprite = engine::Sprite::Load(path)) {
            target->SetSprite(sprite);
            // Lifts the disc's tint, which would discolour the picture.
            target->SetColor(engine::Color::white);
        }
    });
}

}  // namespace gameplay
