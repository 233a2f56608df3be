/*
 * Builds a simple titled panel on a given root object and returns its close button, which Build
 * connects to a component that switches the root off.
 */
#include "game/lobby/lobby_placeholder_screen.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/lobby/lobby_names.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

// Switches the object off rather than destroying it, so the same screen can be opened again later.
void LobbyPlaceholderScreen::Close() { gameObject().SetActive(false); }

engine::Button& LobbyPlaceholderScreen::BuildPanel(engine::GameObject& root, const std::string& title) {
    auto* rt = root.GetComponent<engine::RectTransform>();
    // A root fresh from GameObject::Create may have no RectTransform yet, while one that already
    // has it keeps it.
    if (!rt) rt = &root.AddComponent<engine::RectTransform>();
    rt->Stretch();
    UIStyle::Backdrop(root.transform());
    auto& panel = UIStyle::PanelImage("Panel", root.transform(), UIStyle::kPanel, {920, 900});
    auto& heading = UIStyle::Label("Title", panel.transform(), title, UIStyle::kHeading, UIStyle::kGold);
    UIStyle::Place(heading.rectTransform(), {0.5f, 1}, {0, -110});
    auto& body = UIStyle::Label("Text", panel.transform(), "Nothing here yet.", UIStyle::kBody, UIStyle::kTextMuted, false);
    UIStyle::Place(body.rectTransform(), {0.5f, 0.5f}, {0, 20});
    auto& close = UIStyle::Button(LobbyNames::kCloseButton, panel.transform(), "CLOSE", UIStyle::kRed, {420, 144});
    UIStyle::Place(*close.GetComponent<engine::RectTransform>(), {0.5f, 0}, {0, 70}, {0.5f, 0});
    return close;
}

void LobbyPlaceholderScreen::Build(engine::GameObject& root, const std::string& title) {
    auto& screen = root.AddComponent<LobbyPlaceholderScreen>();
    // The click handler holds a Ref and tests it before use, so a click with no component behind
    // it does nothing.
    engine::Ref<LobbyPlaceholderScreen> self = &screen;
    BuildPanel(root, title).onClick.Add([self] {
        if (self) self->Close();
    });
}

}  // namespace gameplay
