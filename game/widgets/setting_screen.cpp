/*
 * Ties the settings panel to the game's clock and the canvas order: opening records the time
 * scale, pauses and raises the canvas, and closing undoes all three. The switches load from
 * GameSetting on enable and write back when they are flipped. Restarting goes through a
 * confirmation popup that is created on first use, and its answer either restarts the battle or
 * closes the panel. The second half builds the screen in code, for battle and lobby, and registers
 * both templates.
 */
#include "game/widgets/setting_screen.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic_raycaster.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/fighter/vibration.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/game_setting.hpp"
#include "game/widgets/popup_confirm.hpp"
#include "game/widgets/ui_my_toggle.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

namespace {
void Pause() {
    if (GameManager::Instance)
        GameManager::Instance->PauseGame();
    else
        engine::Time::SetTimeScale(0);
}
// Back to the pace the panel found: an offer or guide under it may be holding the game still, and
// closing the panel must not start the battle behind that.
void ResumeAt(float scale) {
    // Only the normal pace goes through the manager's ResumeGame; a panel opened over a game held
    // at 0 sets 0 again and leaves it still.
    if (scale == 1 && GameManager::Instance)
        GameManager::Instance->ResumeGame();
    else
        engine::Time::SetTimeScale(scale);
}
}  // namespace

engine::Canvas* SettingScreen::canvas() const { return GetComponentInParent<engine::Canvas>(); }

bool SettingScreen::isPanelShown() const { return _settingPanel && _settingPanel->activeSelf(); }

void SettingScreen::Awake() {
    if (_toggleSFX) _toggleSFX->onValueChanged.Add([this](bool on) { ToggleSFX(on); });
    if (_toggleBGM) _toggleBGM->onValueChanged.Add([this](bool on) { ToggleBGM(on); });
    if (_toggleVibration) _toggleVibration->onValueChanged.Add([this](bool on) { ToggleVibration(on); });
}

void SettingScreen::Start() {
    _started = true;
    if (_settingPanel) _settingPanel->SetActive(false);
    // The order to fall back to when the panel closes, so it has to be read while the canvas is
    // not yet raised.
    if (auto* c = canvas()) _sortOrder = c->sortingOrder();
}

void SettingScreen::OnEnable() {
    // Showing the stored values is not a change of them (and must not vibrate).
    _applying = true;
    if (_toggleSFX) _toggleSFX->SetIsOn(GameSetting::sfx());
    if (_toggleBGM) _toggleBGM->SetIsOn(GameSetting::bgm());
    if (_toggleVibration) _toggleVibration->SetIsOn(GameSetting::vibration());
    _applying = false;
}

void SettingScreen::ShowSettingPanel() {
    if (!_started) Start();
    // Recorded only when the panel really opens: a second call while it is open would store the
    // paused pace, and closing would then leave the game frozen.
    if (!isPanelShown()) _resumeScale = engine::Time::timeScale();
    Pause();
    if (_settingPanel) _settingPanel->SetActive(true);
    if (auto* c = canvas()) c->SetSortingOrder(kRaisedSortingOrder);
}

void SettingScreen::HideSettingPanel() {
    // The check comes before the panel is switched off, since afterwards it would fail and the
    // game would stay paused; closing an already closed panel leaves the pace alone.
    if (isPanelShown()) ResumeAt(_resumeScale);
    if (_settingPanel) _settingPanel->SetActive(false);
    if (auto* c = canvas()) c->SetSortingOrder(_sortOrder);
}

void SettingScreen::RestartBattle() {
    if (!_popupConfirm) {
        engine::GameObject* go = engine::Instantiate(pf_popupConfirm, &transform());
        _popupConfirm = go ? go->GetComponent<PopupConfirm>() : nullptr;
        if (!_popupConfirm) {
            engine::Log::Warning("[gameplay] settings: no confirmation popup \"{}\"; the battle goes on", pf_popupConfirm);
            // An instance without the component is of no use here and would otherwise stay behind
            // as a child of this screen.
            if (go) engine::Destroy(go);
            return;
        }
    }
    _popupConfirm->Show();
    Pause();
    _popupConfirm->SetText("restart battle?");
    // Added for each question, since PopupConfirm clears both lists when it hides; without a game
    // manager, yes merely closes the popup.
    _popupConfirm->OnYes.Add([] {
        if (GameManager::Instance) GameManager::Instance->RestartGamePlay();
    });
    // Back to the fight: the panel goes too, so the battle never runs under an open menu.
    _popupConfirm->OnNo.Add([this] { HideSettingPanel(); });
}

void SettingScreen::ToggleSFX(bool on) {
    if (!_applying) GameSetting::SetSfx(on);
}

void SettingScreen::ToggleBGM(bool on) {
    if (!_applying) GameSetting::SetBgm(on);
}

void SettingScreen::ToggleVibration(bool on) {
    if (_applying) return;
    // Stored first, so LightImpact runs with the new setting already in place.
    GameSetting::SetVibration(on);
    utils::Vibration::LightImpact();
}

// --- the template ---------------------------------------------------------------------------------

namespace {
// A switch: a pill track, green with the knob right while on, grey with the knob left while off.
engine::Toggle& Switch(std::string name, engine::Transform& parent) {
    // The track alone takes the taps and carries the Toggle; the pictures on it have raycastTarget
    // off so that they cannot catch the touch meant for it.
    auto& track = UIStyle::PanelImage(std::move(name), parent, UIStyle::kPanelDark, {220, UIStyle::kMinTouch});
    track.SetSprite(UIStyle::Pill());
    auto& toggle = track.gameObject().AddComponent<engine::Toggle>();
    toggle.SetTargetGraphic(&track);
    auto& on = UIStyle::PanelImage("On", track.transform(), UIStyle::kGreen, {220, UIStyle::kMinTouch});
    on.SetSprite(UIStyle::Pill());
    on.raycastTarget = false;
    auto& knobOn = UIStyle::Image("Knob", on.transform(), UIStyle::kText, UIStyle::Disc(), {112, 112});
    knobOn.raycastTarget = false;
    // The knob's radius is 56, so at 46 its edge reaches 102 of the track's half width of 110,
    // leaving a margin of 8; the off knob mirrors it.
    knobOn.rectTransform().SetAnchoredPosition({46, 0});
    auto& off = UIStyle::PanelImage("Off", track.transform(), UIStyle::kPanelLight, {220, UIStyle::kMinTouch});
    off.SetSprite(UIStyle::Pill());
    off.raycastTarget = false;
    auto& knobOff = UIStyle::Image("Knob", off.transform(), UIStyle::kTextMuted, UIStyle::Disc(), {112, 112});
    knobOff.raycastTarget = false;
    knobOff.rectTransform().SetAnchoredPosition({-46, 0});
    auto& look = track.gameObject().AddComponent<UIMyToggle>();
    look._isOn = &on.gameObject();
    look._isOff = &off.gameObject();
    look._toggle = &toggle;
    return toggle;
}

// Measured from the row's centre, the label spans -380 to 100 and the switch 160 to 380, which
// fills the width of 760 and leaves a gap of 60.
engine::Toggle& Row(engine::Transform& panel, const char* name, const char* label, float y) {
    auto& row = engine::GameObject::Create(name, &panel);
    auto& rt = row.AddComponent<engine::RectTransform>();
    rt.SetSizeDelta({760, UIStyle::kMinTouch});
    rt.SetAnchoredPosition({0, y});
    auto& text = UIStyle::Label("Label", row.transform(), label, UIStyle::kBody, UIStyle::kText, true,
                                engine::TextAnchor::MiddleLeft, {480, UIStyle::kMinTouch});
    text.rectTransform().SetAnchoredPosition({-140, 0});
    auto& toggle = Switch("Toggle", row.transform());
    toggle.GetComponent<engine::RectTransform>()->SetAnchoredPosition({270, 0});
    return toggle;
}
}  // namespace

void SettingScreen::Build(engine::GameObject& root, bool withRestart) {
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.Stretch();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetOverrideSorting(true);
    // The resting order; an open panel goes to 10 and the confirmation popup sits at 20, above
    // both.
    canvas.SetSortingOrder(5);
    root.AddComponent<engine::GraphicRaycaster>();

    // The gear: top right, clear of the notch.
    auto& gear = UIStyle::Button("BtnSetting", root.transform(), "", UIStyle::kPanel.WithAlpha(0.85f),
                                 {UIStyle::kMinTouch, UIStyle::kMinTouch});
    gear.GetComponent<engine::UIImage>()->SetSprite(UIStyle::Disc());
    UIStyle::Place(*gear.GetComponent<engine::RectTransform>(), {1, 1}, {-40, -60}, {1, 1});
    auto& gearIcon = UIStyle::Image("Icon", gear.transform(), UIStyle::kText, UIStyle::Gear(), {96, 96});
    gearIcon.raycastTarget = false;

    // Backdrop and panel hang under one object so that a single SetActive shows or hides them
    // together.
    auto& panelRoot = engine::GameObject::Create("SettingPanel", &root.transform());
    panelRoot.AddComponent<engine::RectTransform>().Stretch();
    UIStyle::Backdrop(panelRoot.transform());
    const float h = withRestart ? 1180.0f : 960.0f;
    auto& panel = UIStyle::PanelImage("Panel", panelRoot.transform(), UIStyle::kPanel, {900, h});
    auto& title = UIStyle::Label("Title", panel.transform(), "SETTINGS", UIStyle::kHeading, UIStyle::kGold);
    UIStyle::Place(title.rectTransform(), {0.5f, 1}, {0, -110});

    // Heights count down from the panel's top edge at h / 2, so the rows keep their distance from
    // the title in both sizes: with h at 960 they sit at 190, 20 and -150.
    auto& sfx = Row(panel.transform(), "SFX", "Sound effects", h / 2 - 290);
    auto& bgm = Row(panel.transform(), "BGM", "Music", h / 2 - 460);
    auto& vib = Row(panel.transform(), "Vibration", "Vibration", h / 2 - 630);

    engine::Button* restart = nullptr;
    if (withRestart) {
        restart = &UIStyle::Button("BtnRestart", panel.transform(), "RESTART BATTLE", UIStyle::kRed, {640, UIStyle::kMinTouch});
        restart->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, h / 2 - 820});
    }
    auto& close = UIStyle::Button("BtnClose", panel.transform(), "RESUME", UIStyle::kGreen, {640, UIStyle::kMinTouch});
    UIStyle::Place(*close.GetComponent<engine::RectTransform>(), {0.5f, 0}, {0, 60}, {0.5f, 0});

    auto& screen = root.AddComponent<SettingScreen>();
    screen._settingPanel = &panelRoot;
    screen._restartButton = restart;
    screen._toggleSFX = &sfx;
    screen._toggleBGM = &bgm;
    screen._toggleVibration = &vib;
    // These lambdas hold a plain reference, so the screen component has to stay on the root for as
    // long as the buttons under it can be clicked.
    gear.onClick.Add([&screen] { screen.ShowSettingPanel(); });
    close.onClick.Add([&screen] { screen.HideSettingPanel(); });
    if (restart) restart->onClick.Add([&screen] { screen.RestartBattle(); });
}

void SettingScreen::Register() {
    engine::Prefabs::Register(kPath, [](engine::GameObject& root) { Build(root, true); });
    engine::Prefabs::Register("UI/SettingScreenLobby", [](engine::GameObject& root) { Build(root, false); });
    // RestartBattle creates the popup by name, so its template must exist too; the check leaves an
    // earlier registration in place.
    if (!engine::Prefabs::Has(PopupConfirm::kPath)) PopupConfirm::Register();
}

}  // namespace gameplay
