#pragma once
// The connectivity overlay: covers the game while the check runs and, when the device stayed
// offline, shows an error popup whose retry button runs the check again. Its look is added through
// `buildVisuals` (or by registering another "ui_internetChecker" template); nothing sets it yet,
// so the overlay and its popup have no look.
#include <functional>

#include "engine/core/game_object.hpp"

namespace orvane {

class UI_InternetChecker : public engine::Component {
public:
    static constexpr const char* kPopupName = "popup";

    engine::Ref<engine::GameObject> _popup;

    void ShowErrorPopup();
    void HideErrorPopup();
    bool errorPopupShown() const { return _popup && _popup->activeSelf(); }
    // The popup's retry button.
    void OnRetry();

    // Adds the canvas, the dimmed background, the message and the button to a fresh overlay.
    static inline std::function<void(engine::GameObject& root, UI_InternetChecker& view)> buildVisuals;
    // The overlay's template: root with this component and an inactive popup child.
    static void Build(engine::GameObject& root);
    // Registers Build as "ui_internetChecker" unless a template is registered there already.
    static void RegisterTemplate();
};

}  // namespace orvane
