/*
 * Builds the overlay and switches its error popup on and off; a press on retry is passed on to
 * InternetChecker, which runs the check.
 */
#include "game/services/ui_internet_checker.hpp"

#include "engine/core/prefab.hpp"
#include "game/services/internet_checker.hpp"

namespace orvane {

void UI_InternetChecker::ShowErrorPopup() {
    if (_popup) _popup->SetActive(true);
}

void UI_InternetChecker::HideErrorPopup() {
    if (_popup) _popup->SetActive(false);
}

void UI_InternetChecker::OnRetry() { InternetChecker::instance().Retry(); }

void UI_InternetChecker::Build(engine::GameObject& root) {
    auto& view = root.AddComponent<UI_InternetChecker>();
    auto& popup = engine::GameObject::Create(kPopupName, &root.transform());
    popup.SetActive(false);
    view._popup = &popup;
    // Runs last, so the visuals find the popup already made, inactive and linked in `view`.
    if (buildVisuals) buildVisuals(root, view);
}

void UI_InternetChecker::RegisterTemplate() {
    if (!engine::Prefabs::Has(InternetChecker::kOverlayResource))
        engine::Prefabs::Register(InternetChecker::kOverlayResource, &UI_InternetChecker::Build);
}

}  // namespace orvane
