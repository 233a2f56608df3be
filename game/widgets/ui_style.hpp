#pragma once
// The one look of the game's screens: a palette, the type sizes, the smallest touch target and
// the plain shapes (rounded panels, discs, rings, arrows) every screen is drawn with. Shapes are
// drawn by code at start-up, white, so one sprite serves every colour through the image's tint.
// Sizes are canvas units at the reference resolution of 1080 x 1920.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/core/color.hpp"
#include "engine/ui/text_layout.hpp"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Sprite;
class Text;
class Transform;
class UIImage;
struct Image;
}  // namespace engine

namespace gameplay {

struct UIStyle {
    // Night-blue panels, warm gold for money and highlights, green to go on, red to stop.
    static constexpr engine::Color kBackdrop{0.03f, 0.05f, 0.10f, 0.78f};
    static constexpr engine::Color kPanel{0.12f, 0.16f, 0.27f, 1};
    static constexpr engine::Color kPanelLight{0.19f, 0.25f, 0.40f, 1};
    static constexpr engine::Color kPanelDark{0.07f, 0.09f, 0.16f, 1};
    static constexpr engine::Color kOutline{0.02f, 0.03f, 0.07f, 1};
    static constexpr engine::Color kText{0.96f, 0.97f, 1.0f, 1};
    static constexpr engine::Color kTextMuted{0.62f, 0.68f, 0.82f, 1};
    static constexpr engine::Color kGold{1.0f, 0.78f, 0.24f, 1};
    static constexpr engine::Color kGreen{0.24f, 0.80f, 0.45f, 1};
    static constexpr engine::Color kRed{0.94f, 0.30f, 0.32f, 1};
    static constexpr engine::Color kBlue{0.26f, 0.52f, 0.96f, 1};
    static constexpr engine::Color kPurple{0.62f, 0.40f, 0.95f, 1};

    // Type sizes.
    static constexpr float kTitle = 96;
    static constexpr float kHeading = 64;
    static constexpr float kBody = 46;
    static constexpr float kSmall = 36;
    // 48 dp on a 3x phone: nothing a thumb must hit is smaller than this.
    static constexpr float kMinTouch = 144;
    static constexpr float kCorner = 36;

    // White shapes, drawn once and shared. The panel is 9-sliced with round corners.
    static std::shared_ptr<engine::Sprite> Panel();
    static std::shared_ptr<engine::Sprite> Pill();
    static std::shared_ptr<engine::Sprite> Disc();
    static std::shared_ptr<engine::Sprite> Ring();
    static std::shared_ptr<engine::Sprite> Arrow();  // pointing right
    static std::shared_ptr<engine::Sprite> Glow();   // a soft round light
    static std::shared_ptr<engine::Sprite> Gear();   // the settings button's picture
    // A picture by resource path; when it is missing, a disc (and no warning beyond the loader's).
    static std::shared_ptr<engine::Sprite> PictureOr(std::string_view path, const std::shared_ptr<engine::Sprite>& fallback);
    // The same picture as a white silhouette (its alpha kept), for flashes over icons.
    static std::shared_ptr<engine::Sprite> Silhouette(const engine::Image& image, std::string name = {});

    // Building blocks.
    static engine::UIImage& Image(std::string name, engine::Transform& parent, const engine::Color& color,
                                  std::shared_ptr<engine::Sprite> sprite, engine::Vector2 size);
    static engine::UIImage& PanelImage(std::string name, engine::Transform& parent, const engine::Color& color,
                                       engine::Vector2 size);
    static engine::Text& Label(std::string name, engine::Transform& parent, std::string text, float size,
                               const engine::Color& color = kText, bool bold = true,
                               engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter,
                               engine::Vector2 rect = {900, 120});
    // A rounded button with a bold label; at least kMinTouch high.
    static engine::Button& Button(std::string name, engine::Transform& parent, std::string label,
                                  const engine::Color& color, engine::Vector2 size = {520, kMinTouch});
    // Places a rectangle: anchors (both at `anchor`), pivot and position.
    static void Place(engine::RectTransform& rt, engine::Vector2 anchor, engine::Vector2 position,
                      engine::Vector2 pivot = {0.5f, 0.5f});
    // Makes `root` a full-screen layer drawn over its canvas at `sortingOrder` and taking touches
    // there (popups and screens that must cover what is under them).
    static void Layer(engine::GameObject& root, int sortingOrder);
    // A full-screen dimming layer that swallows touches.
    static engine::UIImage& Backdrop(engine::Transform& parent, const engine::Color& color = kBackdrop);
};

}  // namespace gameplay
