/*
 * Asks a yes/no question: the two buttons are wired once and lead into Answer, which raises the
 * matching event and hides the popup, and hiding in turn empties both events through OnDisable.
 * Build assembles the popup in code, and Register stores that recipe under the prefab path so that
 * it can be created by name.
 */
#include "game/widgets/popup_confirm.hpp"

#include <cctype>

#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic_raycaster.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

void PopupConfirm::Awake() {
    // A second pass would add the click listeners again, and one tap would then answer twice.
    if (_wired) return;
    _wired = true;
    // The buttons' own click lists stay ours; callers listen to OnYes and OnNo.
    if (_yes) _yes->onClick.Add([this] { Answer(true); });
    if (_no) _no->onClick.Add([this] { Answer(false); });
}

void PopupConfirm::OnDisable() {
    OnYes.Clear();
    OnNo.Clear();
}

void PopupConfirm::Answer(bool yes) {
    if (yes)
        OnYes.Raise();
    else
        OnNo.Raise();
    // Hiding has to come last: it clears both events, so hiding first would leave nobody to hear
    // the answer.
    Hide();
}

void PopupConfirm::SetText(const std::string& text) {
    _shown = text;
    // toupper is undefined for negative values, hence the cast to unsigned char first.
    for (char& c : _shown) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (_text) _text->SetText(_shown);
}

void PopupConfirm::Show() { gameObject().SetActive(true); }
void PopupConfirm::Hide() { gameObject().SetActive(false); }

void PopupConfirm::Build(engine::GameObject& root) {
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.Stretch();
    // Over everything else on its canvas, settings included.
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(20);
    root.AddComponent<engine::GraphicRaycaster>();
    UIStyle::Backdrop(root.transform());

    auto& panel = UIStyle::PanelImage("Panel", root.transform(), UIStyle::kPanel, {880, 560});
    auto& text = UIStyle::Label("Text", panel.transform(), "", UIStyle::kHeading, UIStyle::kText, true,
                                engine::TextAnchor::MiddleCenter, {800, 240});
    text.SetWrap(true);
    text.rectTransform().SetAnchoredPosition({0, 110});
    auto& yes = UIStyle::Button("Yes", panel.transform(), "YES", UIStyle::kGreen, {360, UIStyle::kMinTouch});
    // The buttons are 360 wide with centres 400 apart, which leaves a gap of 40 between them.
    yes.GetComponent<engine::RectTransform>()->SetAnchoredPosition({-200, -150});
    auto& no = UIStyle::Button("No", panel.transform(), "NO", UIStyle::kRed, {360, UIStyle::kMinTouch});
    no.GetComponent<engine::RectTransform>()->SetAnchoredPosition({200, -150});

    auto& popup = root.AddComponent<PopupConfirm>();
    popup._text = &text;
    popup._yes = &yes;
    popup._no = &no;
}

void PopupConfirm::Register() { engine::Prefabs::Register(kPath, &PopupConfirm::Build); }

}  // namespace gameplay
