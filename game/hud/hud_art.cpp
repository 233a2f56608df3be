/*
 * Supplies sprites for the HUD, choosing between a resource and a shape drawn by UIStyle. The
 * coin, the rank point and the white league icons are built on first request and kept; the other
 * icons go through Sprite::Load each time. InstallInlineIcons puts the two inline sprites into the
 * default set that rich text indexes by number. Avatars arrive through a callback, possibly after
 * the image they were meant for has gone.
 */
#include "game/hud/hud_art.hpp"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/object.hpp"
#include "engine/io/resources.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/hud/hud_names.hpp"
#include "game/widgets/ui_style.hpp"
#include "game/progress/asset_loader_helper.hpp"
#include "game/progress/rank_manager.hpp"

namespace gameplay {

namespace {
std::shared_ptr<engine::Sprite> Named(std::shared_ptr<engine::Sprite> s, const char* name) {
    if (!s) return s;
    // The inline set finds sprites by name too; a copy keeps the shared shape's name intact.
    return std::make_shared<engine::Sprite>(s->texture(), s->rect(), name);
}
}  // namespace

// The static is initialised once, so the choice between resource and disc holds for the rest of
// the run and each call returns the same sprite. InstallInlineIcons relies on that identity.
std::shared_ptr<engine::Sprite> HudArt::Coin() {
    static auto s = Named(engine::Resources::Exists(HudPaths::kCoinIcon) ? engine::Sprite::Load(HudPaths::kCoinIcon)
                                                                        : UIStyle::Disc(),
                          "coin");
    return s;
}

std::shared_ptr<engine::Sprite> HudArt::RankPoint() {
    static auto s = Named(engine::Resources::Exists(HudPaths::kRankPointIcon)
                              ? engine::Sprite::Load(HudPaths::kRankPointIcon)
                              : UIStyle::Ring(),
                          "rank_point");
    return s;
}

void HudArt::InstallInlineIcons() {
    const auto& current = engine::SpriteAsset::Default();
    // Our set is recognised by its first sprite being the very Coin() object, which makes repeated
    // calls cheap. A default set made elsewhere fails the test and is replaced.
    if (current && current->count() >= 2 && current->Get(kCoinSprite) == Coin().get()) return;
    auto set = std::make_shared<engine::SpriteAsset>();
    // The order of adding gives the indices: coin 0 and rank point 1, matching kCoinSprite and
    // kRankPointSprite. Swapping the two lines would swap the icons in every text that uses them.
    set->Add(Coin());
    set->Add(RankPoint());
    engine::SpriteAsset::SetDefault(set);
}

// The disc covers both a missing resource and one that exists but fails to load.
std::shared_ptr<engine::Sprite> HudArt::Icon(std::string_view path) {
    if (engine::Resources::Exists(path))
        if (auto s = engine::Sprite::Load(path)) return s;
    return UIStyle::Disc();
}

std::shared_ptr<engine::Sprite> HudArt::LeagueIcon(int league) {
    // Out-of-range leagues take the nearest end, so 0 shows the icon of league 1.
    return Icon(RankManager::GetLeagueIconPath(std::clamp(league, 1, RankManager::highestLeague)));
}

std::shared_ptr<engine::Sprite> HudArt::LeagueIconWhite(int league) {
    static std::map<int, std::shared_ptr<engine::Sprite>> cache;
    // Clamped before the lookup, so out-of-range values share the entry of the nearest league.
    league = std::clamp(league, 1, RankManager::highestLeague);
    if (auto it = cache.find(league); it != cache.end()) return it->second;
    std::shared_ptr<engine::Sprite> s;
    if (auto image = RankManager::GetLeagueIcon(league)) s = UIStyle::Silhouette(*image, "league_white");
    if (!s) s = UIStyle::Disc();
    // The fallback disc is cached too, so a league whose picture was missing once is not tried
    // again.
    cache[league] = s;
    return s;
}

void HudArt::SetAvatar(engine::UIImage* image, int avatarID) {
    if (!image) return;
    // The callback holds a Ref instead of the raw pointer so that it can tell when the image was
    // destroyed before the picture came.
    engine::Ref<engine::UIImage> target(image);
    AssetLoaderHelper::LoadAvatarImage(avatarID, [target, avatarID](std::shared_ptr<const engine::Image> picture) {
        // The picture serves only as the sign that loading succeeded; its pixels are not used
        // here.
        if (!target || !picture) return;
        // The loader and the sprite cache read the same resource; the sprite keeps one texture.
        std::string path = AssetLoaderHelper::AvatarImageAddress(avatarID);
        // Sprite::Load is given the path without its extension. Cutting four characters holds only
        // while AvatarImageAddress ends in ".png" or another ending of that length.
        path.resize(path.size() - 4);  // ".png"
        if (auto sprite = engine::Sprite::Load(path)) target->SetSprite(sprite);
    });
}

}  // namespace gameplay
