/*
 * Builds sprites from images and keeps two process-wide stores: a map of loaded sprites by path
 * and the default sprite set. Load goes through the map, then FromImage; UV turns points inside a
 * sprite's rectangle into texture coordinates for code that builds quads.
 */
#include "engine/ui/sprite.hpp"

#include <map>

#include "engine/io/resources.hpp"

namespace engine {
namespace {
std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> cache;
    return cache;
}
std::shared_ptr<SpriteAsset>& DefaultAsset() {
    static std::shared_ptr<SpriteAsset> asset;
    return asset;
}
}  // namespace

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, std::string name)
    : _texture(std::move(texture)), _rect(rect), _name(std::move(name)) {}

std::shared_ptr<Sprite> Sprite::FromImage(const Image& image, std::string name) {
    auto tex = Texture::FromImage(image);
    Rect r(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height()));
    return std::make_shared<Sprite>(std::move(tex), r, std::move(name));
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto image = Resources::LoadImage(path);
    // A failed load isn't remembered, so the next call for that path tries again.
    if (!image || image->width <= 0 || image->height <= 0) return nullptr;
    std::string name(path);
    // The name is what follows the last slash, and SpriteAsset::Find matches on it: "League
    // Icons/rank01" becomes "rank01".
    if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    auto sprite = FromImage(*image, name);
    cache.emplace(std::string(path), sprite);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::White() {
    static std::shared_ptr<Sprite> white = [] {
        std::vector<std::uint8_t> px(4 * 4 * 4, 255);
        auto tex = std::make_shared<Texture>(4, 4, std::move(px), false);
        // The inner texels only, so filtering never reaches the edge.
        return std::make_shared<Sprite>(tex, Rect(1, 1, 2, 2), "white");
    }();
    return white;
}

// Drops the map's references only: sprites held elsewhere live on, and a later Load makes a new
// object.
void Sprite::ClearCache() { Cache().clear(); }

Vector2 Sprite::UV(float px, float py) const {
    float tw = static_cast<float>(_texture ? _texture->width() : 1);
    float th = static_cast<float>(_texture ? _texture->height() : 1);
    // White's rectangle (1, 1, 2, 2) on 4 by 4 texels gives (0.25, 0.75) for point 0,0 and (0.75,
    // 0.25) for 2,2.
    return {(_rect.x + px) / tw, 1.0f - (_rect.y + py) / th};
}

const Sprite* SpriteAsset::Get(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return _sprites[static_cast<std::size_t>(index)].get();
}

const Sprite* SpriteAsset::Find(std::string_view name) const {
    // The first match wins, and the caller gets a pointer it does not own.
    for (auto& s : _sprites)
        if (s && s->name() == name) return s.get();
    return nullptr;
}

void SpriteAsset::SetDefault(std::shared_ptr<SpriteAsset> asset) { DefaultAsset() = std::move(asset); }
const std::shared_ptr<SpriteAsset>& SpriteAsset::Default() { return DefaultAsset(); }

}  // namespace engine
