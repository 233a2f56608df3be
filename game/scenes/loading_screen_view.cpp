/*
 * Draws the loading screen out of flat coloured blocks under a root object. Small helpers create
 * and place a node, and the two icon painters group their blocks under one empty parent, so a
 * whole icon can be switched through a single object. BuildLoadingScreenView puts the pieces
 * together and returns pointers to the ones its caller switches on and off.
 */
#include "game/scenes/loading_screen_view.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace gameplay::scenes {

namespace {
const engine::Color kBackground{0.09f, 0.10f, 0.15f};
const engine::Color kIcon{0.93f, 0.90f, 0.80f};
const engine::Color kAccent{0.96f, 0.55f, 0.20f};

// Reuses a RectTransform the object already has and adds one only when it is missing.
engine::RectTransform& Rect(engine::GameObject& go, engine::Vector2 size, engine::Vector2 position) {
    auto* rt = go.GetComponent<engine::RectTransform>();
    if (!rt) rt = &go.AddComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return *rt;
}

engine::GameObject& Node(const std::string& name, engine::Transform& parent, engine::Vector2 size,
                         engine::Vector2 position = {0, 0}) {
    auto& go = engine::GameObject::Create(name, &parent);
    Rect(go, size, position);
    return go;
}

// A flat block of colour, turned by `degrees`.
engine::GameObject& Block(const std::string& name, engine::Transform& parent, engine::Vector2 size,
                          engine::Vector2 position, const engine::Color& color, float degrees = 0) {
    auto& go = Node(name, parent, size, position);
    auto& image = go.AddComponent<engine::UIImage>();
    image.SetColor(color);
    // The blocks are decoration, so they stay out of pointer hit tests.
    image.raycastTarget = false;
    if (degrees != 0) go.transform().SetLocalEulerAngles({0, 0, degrees});
    return go;
}

// Two crossed blades with their guards: the way into a battle.
void DrawBattleIcon(engine::GameObject& icon) {
    auto& t = icon.transform();
    // The sign picks the name and the tilt: -1 gives SwordLeft at -45 degrees, +1 gives SwordRight
    // at +45.
    for (float side : {-1.0f, 1.0f}) {
        // Each sword turns about the middle of its blade, where the two cross.
        auto& sword = Node(side < 0 ? "SwordLeft" : "SwordRight", t, {80, 480});
        sword.transform().SetLocalEulerAngles({0, 0, 45 * side});
        Block("Blade", sword.transform(), {50, 320}, {0, 30}, kIcon);
        // Centred on the blade's top edge, 30 + 320 / 2 = 190. Turned by 45 degrees, the 35-unit
        // square is about 49.5 wide, which nearly matches the blade's 50.
        Block("Tip", sword.transform(), {35, 35}, {0, 190}, kIcon, 45);
        Block("Guard", sword.transform(), {150, 32}, {0, -140}, kAccent);
        Block("Grip", sword.transform(), {34, 100}, {0, -205}, kAccent);
    }
}

// A house: the way home to the lobby.
void DrawHomeIcon(engine::GameObject& icon) {
    auto& t = icon.transform();
    // Comes before the walls so that they cover its lower part: their top edge is at -90 + 110 =
    // 20, and the turned square reaches from about 240 down to -100.
    Block("Roof", t, {240, 240}, {0, 70}, kAccent, 45);
    Block("Walls", t, {280, 220}, {0, -90}, kIcon);
    // Ends level with the walls: -135 - 65 and -90 - 110 both give -200. The background colour
    // makes it look like an opening.
    Block("Door", t, {80, 130}, {0, -135}, kBackground);
}
}  // namespace

LoadingScreenView BuildLoadingScreenView(engine::GameObject& root) {
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::CanvasScaler>();
    Block("Background", root.transform(), {0, 0}, {0, 0}, kBackground).GetComponent<engine::RectTransform>()->Stretch();

    LoadingScreenView view;
    view.iconBattle = &Node(std::string(kIconBattle), root.transform(), {420, 420}, {0, 160});
    DrawBattleIcon(*view.iconBattle);
    view.iconHome = &Node(std::string(kIconHome), root.transform(), {420, 420}, {0, 160});
    DrawHomeIcon(*view.iconHome);

    auto& label = Node("Label", root.transform(), {900, 120}, {0, -260});
    auto& text = label.AddComponent<engine::Text>();
    text.SetText("LOADING...");
    text.SetFontSize(72);
    text.SetBold(true);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetColor(kIcon);

    view.waitForOpponents = &engine::GameObject::Create(std::string(kWaitForOpponents), &root.transform());
    Rect(*view.waitForOpponents, {0, 0}, {0, 0}).Stretch();
    return view;
}

}  // namespace gameplay::scenes
