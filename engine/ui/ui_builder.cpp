/*
 * Assembles ready-made UI objects from game objects and components. The helpers build on one
 * another: a button starts as an image, images and texts start as a plain rectangle, and each
 * returns a reference to its main component so the caller can adjust it further.
 */
#include "engine/ui/ui_builder.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/graphic_raycaster.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"

namespace engine::ui {

Canvas& CreateCanvas(std::string name, int sortingOrder, Transform* parent) {
    GameObject& go = GameObject::Create(std::move(name), parent);
    auto& canvas = go.AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    go.AddComponent<CanvasScaler>();
    go.AddComponent<GraphicRaycaster>();
    return canvas;
}

RectTransform& CreateRect(std::string name, Transform& parent, Vector2 size) {
    GameObject& go = GameObject::Create(std::move(name), &parent);
    auto& rt = go.AddComponent<RectTransform>();
    rt.SetSizeDelta(size);
    return rt;
}

UIImage& CreateImage(std::string name, Transform& parent, const Color& color, std::shared_ptr<Sprite> sprite) {
    // Passes no size, so the image starts at CreateRect's default of 100 x 100.
    RectTransform& rt = CreateRect(std::move(name), parent);
    auto& img = rt.gameObject().AddComponent<UIImage>();
    img.SetColor(color);
    img.SetSprite(std::move(sprite));
    return img;
}

Text& CreateText(std::string name, Transform& parent, std::string text, float fontSize) {
    // A wider and flatter start than the default, to suit a line of text.
    RectTransform& rt = CreateRect(std::move(name), parent, {200, 50});
    auto& t = rt.gameObject().AddComponent<Text>();
    t.SetFontSize(fontSize);
    t.SetText(std::move(text));
    return t;
}

Button& CreateButton(std::string name, Transform& parent, std::string label) {
    UIImage& img = CreateImage(std::move(name), parent, Color::white);
    img.rectTransform().SetSizeDelta({300, 100});
    auto& button = img.gameObject().AddComponent<Button>();
    // Hands the button its own image as the target graphic.
    button.SetTargetGraphic(&img);
    // An empty label creates no child at all, so code that looks for "Text" must allow for its
    // absence.
    if (!label.empty()) {
        Text& t = CreateText("Text", img.transform(), std::move(label));
        t.SetAlignment(TextAnchor::MiddleCenter);
        t.SetColor(Color(0.2f, 0.2f, 0.2f, 1));
        // Stretched over the button, the label stays centred on it when the button is resized
        // later.
        Fill(t.rectTransform());
    }
    return button;
}

void Fill(RectTransform& rt) { rt.Stretch(); }

}  // namespace engine::ui
