#pragma once
// Shortcuts for building screens in code: each makes an object with a RectTransform and the
// usual components, centred in its parent at 100 x 100 unless said otherwise.
#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "engine/core/color.hpp"

namespace engine {

class Button;
class Canvas;
class UIImage;
class RectTransform;
class Sprite;
class Text;
class Transform;

namespace ui {

// A screen-space canvas with the game's scaler (1080 x 1920, matching halfway) and a raycaster.
Canvas& CreateCanvas(std::string name, int sortingOrder = 0, Transform* parent = nullptr);
RectTransform& CreateRect(std::string name, Transform& parent, Vector2 size = {100, 100});
UIImage& CreateImage(std::string name, Transform& parent, const Color& color = Color::white,
                   std::shared_ptr<Sprite> sprite = nullptr);
Text& CreateText(std::string name, Transform& parent, std::string text, float fontSize = 36);
// An image button with a centred label child named "Text" (none when the label is empty).
Button& CreateButton(std::string name, Transform& parent, std::string label = {});
// Stretches a rectangle over its whole parent.
void Fill(RectTransform& rt);

}  // namespace ui
}  // namespace engine
