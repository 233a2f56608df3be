/*
 * Paints the white shape sprites pixel by pixel and assembles the small object trees that screens
 * are made of. A shape is a function from a pixel position to an alpha; Draw samples it into a
 * texture, and the shape's accessor keeps the sprite in a function-local static, so it is painted
 * on the first call and shared by later ones. The builders nest: Button goes through PanelImage,
 * which goes through Image. PanelImage and Backdrop change settings that Image has just made, so
 * those changes must stay after the call to it.
 */
#include "game/widgets/ui_style.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/io/resources.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic_raycaster.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/texture.hpp"
#include "engine/ui/ui_image.hpp"

namespace gameplay {

namespace {

// Coverage of a shape given by its signed distance (pixels, negative inside): one pixel of
// smooth edge, so the shapes stay clean when scaled down on a small phone.
float Coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Samples `alpha` once per pixel, at the pixel's centre, hence the added 0.5. `border` is the
// 9-slice margin and stays zero for shapes that are not sliced.
std::shared_ptr<engine::Sprite> Draw(int w, int h, const std::function<float(float, float)>& alpha, std::string name,
                                     engine::Vector4 border = {0, 0, 0, 0}) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float a = std::clamp(alpha(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0.0f, 1.0f);
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
            // Transparent pixels are white too: were they black, filtering between neighbours
            // would darken the edges of a tinted shape.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
        }
    auto texture = std::make_shared<engine::Texture>(w, h, std::move(px));
    auto sprite = std::make_shared<engine::Sprite>(texture, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)),
                                                   std::move(name));
    sprite->SetBorder(border);
    return sprite;
}

float RoundedBoxDistance(float x, float y, float w, float h, float r) {
    const float qx = std::abs(x - w * 0.5f) - (w * 0.5f - r);
    const float qy = std::abs(y - h * 0.5f) - (h * 0.5f - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

std::shared_ptr<engine::Sprite> UIStyle::Panel() {
    // The border is 36 + 4 = 40 on each side, so the whole curve and its smooth edge stay in the
    // unstretched corners, and 96 - 80 = 16 pixels are left to stretch.
    static auto s = Draw(
        96, 96, [](float x, float y) { return Coverage(RoundedBoxDistance(x, y, 96, 96, kCorner)); }, "ui_panel",
        {kCorner + 4, kCorner + 4, kCorner + 4, kCorner + 4});
    return s;
}

std::shared_ptr<engine::Sprite> UIStyle::Pill() {
    // Radius 63 in a half-size of 64 is almost a circle; the borders leave a strip of 2 pixels to
    // stretch.
    static auto s = Draw(
        128, 128, [](float x, float y) { return Coverage(RoundedBoxDistance(x, y, 128, 128, 63)); }, "ui_pill",
        {63, 63, 63, 63});
    return s;
}

std::shared_ptr<engine::Sprite> UIStyle::Disc() {
    // The radius stops 1 pixel short of the texture's half-size, so the smooth edge is not cut off
    // at the border.
    static auto s = Draw(
        128, 128, [](float x, float y) { return Coverage(std::hypot(x - 64, y - 64) - 63); }, "ui_disc");
    return s;
}

std::shared_ptr<engine::Sprite> UIStyle::Ring() {
    // A band 8 pixels either side of radius 55, which runs from 47 to 63.
    static auto s = Draw(
        128, 128, [](float x, float y) { return Coverage(std::abs(std::hypot(x - 64, y - 64) - 55) - 8); }, "ui_ring");
    return s;
}

std::shared_ptr<engine::Sprite> UIStyle::Arrow() {
    // A rounded triangle pointing right (+x), centred in its square.
    static auto s = Draw(
        128, 128,
        [](float x, float y) {
            const engine::Vector2 a(112, 64), b(24, 16), c(24, 112);
            // Signed distance from r to the line through p and q. Swapping p and q flips the sign,
            // so the order of the corners matters.
            auto edge = [](engine::Vector2 p, engine::Vector2 q, engine::Vector2 r) {
                const engine::Vector2 e = q - p;
                const engine::Vector2 n = engine::Vector2(e.y, -e.x) / std::hypot(e.x, e.y);
                return (r.x - p.x) * n.x + (r.y - p.y) * n.y;
            };
            const engine::Vector2 pt(x, y);
            // Outward distances of the three edges (winding a, c, b keeps the normals outside).
            const float d = std::max({edge(a, c, pt), edge(c, b, pt), edge(b, a, pt)});
            return Coverage(d);
        },
        "ui_arrow");
    return s;
}

std::shared_ptr<engine::Sprite> UIStyle::Glow() {
    // Fades from the centre without a hard edge, so Coverage is not used. Halfway out, at 32
    // pixels, t is 0.5 and the alpha 0.25.
    static auto s = Draw(
        128, 128,
        [](float x, float y) {
            const float t = std::clamp(1.0f - std::hypot(x - 64, y - 64) / 64.0f, 0.0f, 1.0f);
            return t * t;
        },
        "ui_glow");
    return s;
}

std::shared_ptr<engine::Sprite> UIStyle::Gear() {
    static auto s = Draw(
        128, 128,
        [](float x, float y) {
            const float dx = x - 64, dy = y - 64;
            const float d = std::hypot(dx, dy);
            const float a = std::atan2(dy, dx);
            // Eight flat teeth: the rim reaches 60 where the tooth wave is high, 46 between.
            const float tooth = std::clamp((std::cos(8 * a) - 0.2f) * 4, 0.0f, 1.0f);
            // The wave is 0 for a cosine up to 0.2 and 1 from 0.45 on, which gives the teeth steep
            // sides and flat tops.
            const float outer = 46 + 14 * tooth;
            // Multiplying the two coverages keeps only what is inside the rim and outside the hole
            // of radius 20.
            return Coverage(d - outer) * Coverage(20 - d);
        },
        "ui_gear");
    return s;
}

std::shared_ptr<engine::Sprite> UIStyle::PictureOr(std::string_view path, const std::shared_ptr<engine::Sprite>& fallback) {
    if (auto sprite = engine::Sprite::Load(path)) return sprite;
    return fallback;
}

// Paints a new sprite on each call, unlike the shared shapes, and returns null when the size is
// not positive or the pixel data is not exactly 4 bytes per pixel. The sign test comes first
// because a negative size would turn into a huge one in the cast.
std::shared_ptr<engine::Sprite> UIStyle::Silhouette(const engine::Image& image, std::string name) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        return nullptr;
    std::vector<std::uint8_t> px(image.rgba.size());
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
        px[i] = px[i + 1] = px[i + 2] = 255;
        px[i + 3] = image.rgba[i + 3];
    }
    auto texture = std::make_shared<engine::Texture>(image.width, image.height, std::move(px));
    return std::make_shared<engine::Sprite>(
        texture, engine::Rect(0, 0, static_cast<float>(image.width), static_cast<float>(image.height)), std::move(name));
}

engine::UIImage& UIStyle::Image(std::string name, engine::Transform& parent, const engine::Color& color,
                                std::shared_ptr<engine::Sprite> sprite, engine::Vector2 size) {
    auto& go = engine::GameObject::Create(std::move(name), &parent);
    auto& rt = go.AddComponent<engine::RectTransform>();
    rt.SetSizeDelta(size);
    // Centred on the parent's anchor point whatever the parent's pivot (a new object starts at the
    // parent's origin, which is the anchor point only for a centred pivot).
    rt.SetAnchoredPosition({0, 0});
    auto& img = go.AddComponent<engine::UIImage>();
    img.SetSprite(std::move(sprite));
    img.SetColor(color);
    img.SetPreserveAspect(true);
    return img;
}

engine::UIImage& UIStyle::PanelImage(std::string name, engine::Transform& parent, const engine::Color& color,
                                     engine::Vector2 size) {
    auto& img = Image(std::move(name), parent, color, Panel(), size);
    // Image keeps the sprite's proportions; a panel has to fill whatever size it is given, and
    // slicing keeps its corners round while it does.
    img.SetPreserveAspect(false);
    img.SetType(engine::UIImage::Type::Sliced);
    return img;
}

engine::Text& UIStyle::Label(std::string name, engine::Transform& parent, std::string text, float size,
                             const engine::Color& color, bool bold, engine::TextAnchor anchor, engine::Vector2 rect) {
    auto& go = engine::GameObject::Create(std::move(name), &parent);
    auto& rt = go.AddComponent<engine::RectTransform>();
    rt.SetSizeDelta(rect);
    rt.SetAnchoredPosition({0, 0});
    auto& t = go.AddComponent<engine::Text>();
    t.SetFontSize(size);
    t.SetBold(bold);
    t.SetColor(color);
    t.SetAlignment(anchor);
    t.SetWrap(false);
    t.SetText(std::move(text));
    return t;
}

engine::Button& UIStyle::Button(std::string name, engine::Transform& parent, std::string label,
                                const engine::Color& color, engine::Vector2 size) {
    // Raises each side to the touch minimum on its own: {520, 60} becomes {520, 144}.
    size.y = std::max(size.y, kMinTouch);
    size.x = std::max(size.x, kMinTouch);
    auto& img = PanelImage(std::move(name), parent, color, size);
    auto& button = img.gameObject().AddComponent<engine::Button>();
    button.SetTargetGraphic(&img);
    // An empty label creates no text object, so the button holds just its panel.
    if (!label.empty()) {
        auto& t = Label("Text", img.transform(), std::move(label), kBody, kText, true, engine::TextAnchor::MiddleCenter,
                        size);
        // Stretching ties the text to the button's rectangle, so the label follows if the button
        // is resized later.
        t.rectTransform().Stretch();
    }
    return button;
}

void UIStyle::Place(engine::RectTransform& rt, engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 pivot) {
    // With both anchors on one point the rectangle keeps its own size when the parent changes. The
    // position goes last, as it is measured from the anchor and pivot set here.
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(pivot);
    rt.SetAnchoredPosition(position);
}

// Reuses a RectTransform that `root` already has, but adds the canvas and raycaster without
// looking for existing ones, so call it once for each root.
void UIStyle::Layer(engine::GameObject& root, int sortingOrder) {
    auto* rt = root.GetComponent<engine::RectTransform>();
    if (!rt) rt = &root.AddComponent<engine::RectTransform>();
    rt->Stretch();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(sortingOrder);
    root.AddComponent<engine::GraphicRaycaster>();
}

engine::UIImage& UIStyle::Backdrop(engine::Transform& parent, const engine::Color& color) {
    // The 100 x 100 size is only a start, since Stretch ties the rectangle to the parent. Keeping
    // the proportions must be off, or the picture would not fill a parent of another shape.
    auto& img = Image("Backdrop", parent, color, engine::Sprite::White(), {100, 100});
    img.SetPreserveAspect(false);
    img.rectTransform().Stretch();
    img.raycastTarget = true;
    return img;
}

}  // namespace gameplay
