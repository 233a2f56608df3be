/*
 * Hands the prefab registry two builders that differ only in title, picture and text. Both go
 * through BuildPanel, which assembles the whole panel in code and puts a TutorialScreen on its
 * root. The close button leads to OnClose, which runs the opener's callback and then destroys the
 * root. BuildPanel leaves m_OnClose empty, so an opener that wants an action has to set it on the
 * finished panel.
 */
#include "game/hud/tutorial_screen.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic_raycaster.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/hud/hud_art.hpp"
#include "game/hud/hud_names.hpp"
#include "game/hud/ui_motion.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

// The callback is moved out and the member cleared before the call, so a second OnClose, even one
// made from inside the callback, finds nothing left to run. With no callback set the panel just
// closes.
void TutorialScreen::OnClose() {
    auto onClose = std::move(m_OnClose);
    m_OnClose = nullptr;
    if (onClose) onClose();
    engine::Destroy(&gameObject());
}

namespace {
void BuildPanel(engine::GameObject& root, const char* title, const char* picture, const char* text) {
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.Stretch();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(30);
    root.AddComponent<engine::GraphicRaycaster>();
    UIStyle::Backdrop(root.transform());

    auto& panel = UIStyle::PanelImage("Panel", root.transform(), UIStyle::kPanel, {940, 1280});
    panel.gameObject().AddComponent<UIPopIn>();
    auto& head = UIStyle::Label("Title", panel.transform(), title, UIStyle::kHeading, UIStyle::kGold);
    UIStyle::Place(head.rectTransform(), {0.5f, 1}, {0, -100});
    auto& frame = UIStyle::PanelImage("PictureFrame", panel.transform(), UIStyle::kPanelDark, {820, 620});
    frame.rectTransform().SetAnchoredPosition({0, 150});
    auto& pic = UIStyle::Image("Picture", frame.transform(), engine::Color::white, HudArt::Icon(picture), {800, 600});
    pic.raycastTarget = false;
    auto& body = UIStyle::Label("Text", panel.transform(), text, UIStyle::kBody, UIStyle::kText, false,
                                engine::TextAnchor::MiddleCenter, {820, 220});
    body.SetWrap(true);
    body.rectTransform().SetAnchoredPosition({0, -300});
    auto& ok = UIStyle::Button("BtnClose", panel.transform(), "GOT IT!", UIStyle::kGreen, {560, UIStyle::kMinTouch});
    UIStyle::Place(*ok.GetComponent<engine::RectTransform>(), {0.5f, 0}, {0, 60}, {0.5f, 0});
    auto& screen = root.AddComponent<TutorialScreen>();
    // The lambda keeps a plain reference: the screen sits on root and the button beneath it, so
    // destroying root in OnClose takes both away together.
    ok.onClick.Add([&screen] { screen.OnClose(); });
}
}  // namespace

// Has to run before either path is instantiated, since these builders give the root its content.
void TutorialScreen::Register() {
    engine::Prefabs::Register(HudPaths::kSkillTutorial, [](engine::GameObject& root) {
        BuildPanel(root, "SKILLS!", HudPaths::kSkillClipPicture,
                   "Tap a skill button to use it.\nA used skill refills like a clock before it is ready again.");
    });
    engine::Prefabs::Register(HudPaths::kSkillEqmTutorial, [](engine::GameObject& root) {
        BuildPanel(root, "HEAD ITEM SKILL", HudPaths::kSkillEqmClipPicture,
                   "Your head item brings its own skill.\nIts button sits beside your other skills in battle.");
    });
}

}  // namespace gameplay
