#pragma once
// The pictures the battle's screens share: the inline coin and rank-point icons of rich text
// ("<sprite index=0>" is the coin, index 1 the rank point) and the small icons, each read from
// its resource and drawn by code when the resource is missing, so a build without the rasterised
// art still shows a readable screen.
#include <memory>
#include <string_view>

namespace engine {
class Sprite;
class UIImage;
}  // namespace engine

namespace gameplay {

struct HudArt {
    static constexpr int kCoinSprite = 0;
    static constexpr int kRankPointSprite = 1;

    // Puts the coin and rank-point icons into the default sprite set (once).
    static void InstallInlineIcons();

    static std::shared_ptr<engine::Sprite> Coin();
    static std::shared_ptr<engine::Sprite> RankPoint();
    // An icon by resource path, or a disc.
    static std::shared_ptr<engine::Sprite> Icon(std::string_view path);
    // A league's icon ("League Icons/rank01".."rank10") and its white silhouette.
    static std::shared_ptr<engine::Sprite> LeagueIcon(int league);
    static std::shared_ptr<engine::Sprite> LeagueIconWhite(int league);
    // Asks the avatar loader for the picture and puts it into the image when it arrives (if the
    // image is still there).
    static void SetAvatar(engine::UIImage* image, int avatarID);
};

}  // namespace gameplay
