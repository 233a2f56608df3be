#pragma once
// Sprite: a region of a texture with a 9-slice border, and SpriteAsset, a named set of sprites
// that rich text draws inline (<sprite index=0>, <sprite name="coin">).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/texture.hpp"

namespace engine {

class Sprite {
public:
    // `rect` is in texture pixels with the origin at the texture's lower left (like UI space).
    Sprite(std::shared_ptr<Texture> texture, Rect rect, std::string name = {});
    // A whole-texture sprite from a loaded image (see Load for resource paths).
    static std::shared_ptr<Sprite> FromImage(const struct Image& image, std::string name = {});
    // An image by resource path ("League Icons/rank01"); cached per path; none (with the
    // resource loader's warning) when missing.
    static std::shared_ptr<Sprite> Load(std::string_view path);
    // A plain white sprite, for flat panels and bars that need a texture region.
    static std::shared_ptr<Sprite> White();
    static void ClearCache();

    const std::string& name() const { return _name; }
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    Rect rect() const { return _rect; }
    // Left, bottom, right, top borders in pixels for sliced drawing.
    Vector4 border() const { return _border; }
    void SetBorder(Vector4 leftBottomRightTop) { _border = leftBottomRightTop; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    void SetPixelsPerUnit(float ppu) { _pixelsPerUnit = ppu > 0 ? ppu : 100.0f; }

    // Texture coordinates of a point given in sprite pixels (0,0 = lower left of the sprite);
    // v runs downwards as the renderer expects.
    Vector2 UV(float px, float py) const;

private:
    std::shared_ptr<Texture> _texture;
    Rect _rect;
    std::string _name;
    Vector4 _border{0};
    float _pixelsPerUnit = 100;
};

class SpriteAsset {
public:
    SpriteAsset() = default;
    explicit SpriteAsset(std::vector<std::shared_ptr<Sprite>> sprites) : _sprites(std::move(sprites)) {}
    void Add(std::shared_ptr<Sprite> sprite) { _sprites.push_back(std::move(sprite)); }
    const Sprite* Get(int index) const;
    const Sprite* Find(std::string_view name) const;
    int count() const { return static_cast<int>(_sprites.size()); }

    // The set used by texts that have none of their own (the game puts its coin and rank-point
    // icons here).
    static void SetDefault(std::shared_ptr<SpriteAsset> asset);
    static const std::shared_ptr<SpriteAsset>& Default();

private:
    std::vector<std::shared_ptr<Sprite>> _sprites;
};

}  // namespace engine
