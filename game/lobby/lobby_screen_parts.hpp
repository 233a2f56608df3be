#pragma once
// The pieces the stats and skill screens share: the top bar with its back button, the title and
// the lobby's coin panel, and the small "watch an ad" badge.
#include <string>

#include "engine/core/math.hpp"
#include "engine/core/color.hpp"
#include "engine/ui/text_layout.hpp"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
class UIImage;
}  // namespace engine

namespace gameplay {

class UI_CoinPanel;

struct LobbyScreenParts {
    static constexpr float kTopBarHeight = 190;
    static constexpr float kCoinPanelScale = 0.75f;
    static constexpr float kTitleX = 130;  // right of centre, clear of the coin panel

    struct TopBar {
        engine::GameObject* bar = nullptr;
        engine::Button* back = nullptr;
        UI_CoinPanel* coins = nullptr;
    };
    // A bar across the top of `parent`: the balance at the left, the title in the middle and the
    // close button (named `backName`) at the right.
    static TopBar BuildTopBar(engine::Transform& parent, const std::string& title, const char* backName);
    // A gold pill "WATCH AD" with the ad icon, for a button whose price cannot be paid.
    static engine::GameObject& AdBadge(engine::Transform& parent, engine::Vector2 size = {230, 64});
    // A bold label placed at once (anchor, position, pivot), taking no taps.
    static engine::Text& PlacedLabel(std::string name, engine::Transform& parent, std::string text, float size,
                                     const engine::Color& color, engine::Vector2 anchor, engine::Vector2 position,
                                     engine::Vector2 pivot, engine::Vector2 rect,
                                     engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
    // A pill-shaped track `name` of `size` under `parent` with a left-to-right fill `inset` inside
    // it; returns the fill (the track is its parent). Place the track yourself.
    static engine::UIImage& FillBar(std::string name, engine::Transform& parent, engine::Vector2 size,
                                    const engine::Color& track, const engine::Color& fill, float inset);
    // Switches raycasts off for everything under `root` (hints and decorations that a tap must pass).
    static void PassTouches(engine::GameObject& root);
};

}  // namespace gameplay
