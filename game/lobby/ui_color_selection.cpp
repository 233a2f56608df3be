/*
 * Builds the shop's colour tab and runs its try-on, apply and unlock flow. A tapped box arrives
 * through the static UI_ColorSelectionBox::onSelected event, is painted on the lobby fighter and
 * decides which of the two bottom buttons shows. _pColor holds the applied colour: it is read from
 * PlayerInfo on enable, updated by OnSetColor and painted back on disable, so a colour merely
 * tried on does not stick. Unlocking does not apply a colour; the box raises onSelected again and
 * the tab works out its buttons afresh.
 */
#include "game/lobby/ui_color_selection.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_effect.hpp"
#include "game/hud/hud_art.hpp"
#include "game/lobby/game_lobby.hpp"
#include "game/lobby/ui_color_selection_box.hpp"
#include "game/progress/player_color_manager.hpp"
#include "game/progress/player_info.hpp"
#include "game/services/adz.hpp"
#include "game/skill/skill_effects.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

namespace {
constexpr int kColumns = 4;
constexpr float kGap = 16;
// Fixes the height used for centring, 3 * 170 + 2 * 16 = 542 units. The placing loop does not
// consult it, so a 13th colour would start a fourth row below that rect.
constexpr int kRows = 3;

engine::RectTransform& RectOf(engine::Button& b) { return *b.GetComponent<engine::RectTransform>(); }

// The palette the tab offers: the live manager's, or the colour assets when none runs.
std::vector<std::shared_ptr<SO_PlayerColor>> Palette() {
    if (PlayerColorManager::instance && !PlayerColorManager::instance->playerColors.empty())
        return PlayerColorManager::instance->playerColors;
    // The caller still gets a usable, empty vector: the tab is built with its buttons and no
    // boxes.
    engine::Log::Warning("[shop] no colour palette is loaded; the colour tab is empty");
    return {};
}
}  // namespace

UI_ColorSelection& UI_ColorSelection::Build(engine::Transform& parent, float bottom, engine::Transform& buttons) {
    auto& go = engine::GameObject::Create("ColorSelection", &parent);
    go.AddComponent<engine::RectTransform>().Stretch();
    auto& tab = go.AddComponent<UI_ColorSelection>();

    auto& grid = engine::GameObject::Create("Grid", &go.transform());
    auto& gridRt = grid.AddComponent<engine::RectTransform>();
    const float gridHeight = kRows * UI_ColorSelectionBox::kSize + (kRows - 1) * kGap;
    gridRt.SetSizeDelta({kColumns * UI_ColorSelectionBox::kSize + (kColumns - 1) * kGap, gridHeight});
    // Centred in the panel's space above `bottom`.
    auto* panelRt = parent.gameObject().GetComponent<engine::RectTransform>();
    // Without a RectTransform on the parent the grid rests directly on `bottom`. With a panel 900
    // high and `bottom` at 200, the space is 700 and the grid's centre lands at 550.
    const float space = panelRt ? panelRt->sizeDelta().y - bottom : gridHeight;
    UIStyle::Place(gridRt, {0.5f, 0}, {0, bottom + space / 2});
    std::vector<std::shared_ptr<SO_PlayerColor>> palette = Palette();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // A null entry is skipped but keeps its index, so it leaves a gap in the grid instead of
        // shifting the later colours.
        if (!palette[i]) continue;
        auto& box = UI_ColorSelectionBox::Create(grid.transform(), palette[i]);
        // Entry 6 gets column 2 and row 1; with a step of 186 it sits at x 372, y -186 from the
        // grid's top left corner.
        const int col = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        const float step = UI_ColorSelectionBox::kSize + kGap;
        UIStyle::Place(*box.GetComponent<engine::RectTransform>(), {0, 1},
                       {col * step, -row * step}, {0, 1});
    }

    // The buttons hang under `buttons` rather than under the tab's own object, so their handlers
    // hold a Ref and test it before calling instead of assuming the tab outlives them.
    engine::Ref<UI_ColorSelection> self = &tab;
    const engine::Vector2 size{460, 150};
    auto& apply = UIStyle::Button("BtnSetColor", buttons, "APPLY", UIStyle::kGreen, size);
    UIStyle::Place(RectOf(apply), {0.5f, 0}, {0, 20}, {0.5f, 0});
    apply.onClick.Add([self] {
        if (self) self->OnSetColor();
    });
    tab._btnSetColor = &apply;

    // Takes the same place and size as the apply button, which works because OnSelected shows one
    // and hides the other.
    auto& byAd = UIStyle::Button("BtnGetByAd", buttons, "", UIStyle::kPurple, size);
    UIStyle::Place(RectOf(byAd), {0.5f, 0}, {0, 20}, {0.5f, 0});
    auto& adIcon = UIStyle::Image("Icon", byAd.transform(), engine::Color::white, HudArt::Icon("UI Icons/ad"), {84, 84});
    UIStyle::Place(adIcon.rectTransform(), {0, 0.5f}, {40, 0}, {0, 0.5f});
    adIcon.raycastTarget = false;
    auto& adText = UIStyle::Label("Text", byAd.transform(), "UNLOCK", UIStyle::kBody, UIStyle::kText, true,
                                  engine::TextAnchor::MiddleCenter, {330, 100});
    adText.rectTransform().SetAnchoredPosition({50, 0});
    adText.raycastTarget = false;
    byAd.onClick.Add([self] {
        if (self) self->OnUnlockByAd();
    });
    tab._btnGetByAd = &byAd;
    byAd.gameObject().SetActive(false);
    return tab;
}

// Looks the fighter up lazily and again whenever the Ref is empty, so one that appears after the
// tab was built is still found. May return null, which Paint accepts.
Player* UI_ColorSelection::fighter() {
    if (!player && GameLobby::Instance) player = GameLobby::Instance->player();
    return player.get();
}

// Changes the look of the fighter and its effect but leaves the stored choice alone; OnSetColor
// writes that to PlayerInfo.
void UI_ColorSelection::Paint(const Color& c) {
    Player* p = fighter();
    if (!p) return;
    p->SetColor(c, true);
    if (auto* effect = p->playerEffect()) effect->SetColor(c);
}

void UI_ColorSelection::OnEnable() {
    _pColor = PlayerInfo::color;
    if (_btnSetColor) {
        _btnSetColor->gameObject().SetActive(true);
        // Nothing has been tapped yet, so there is nothing to apply; OnSelected enables the
        // button.
        _btnSetColor->SetInteractable(false);
    }
    if (_btnGetByAd) _btnGetByAd->gameObject().SetActive(false);
    _selectedBox = nullptr;
    // A zero token means not subscribed, which keeps a repeated enable from adding a second
    // listener. The lambda captures a raw this, so OnDisable has to remove it.
    if (!_token) _token = UI_ColorSelectionBox::onSelected.Add([this](UI_ColorSelectionBox* box) { OnSelected(box); });
}

void UI_ColorSelection::OnDisable() {
    if (_token) UI_ColorSelectionBox::onSelected.Remove(_token);
    _token = 0;
    // Whatever was tried on, the fighter leaves the tab in the colour it wears.
    Paint(_pColor);
    // The applied colour's box is the one selected when the tab comes back.
    if (_selectedBox) _selectedBox->SetSelection(false);
    // With no box held, OnSetColor and OnUnlockByAd return early until the next tap.
    _selectedBox = nullptr;
}

void UI_ColorSelection::OnSelected(UI_ColorSelectionBox* box) {
    if (!box || !box->soColor) return;
    _selectedBox = box;
    Paint(box->soColor->color);
    // A locked colour shows the unlock button alone, a usable one shows apply, and the colour
    // already worn shows apply greyed out.
    const bool usable = box->soColor->IsUseable();
    if (_btnSetColor) {
        _btnSetColor->gameObject().SetActive(usable);
        _btnSetColor->SetInteractable(box->soColor->id != PlayerInfo::colorID());
    }
    if (_btnGetByAd) _btnGetByAd->gameObject().SetActive(!usable);
}

void UI_ColorSelection::OnUnlockByAd() {
    if (!_selectedBox) return;
    // Keeps the box that was selected when the ad was asked for, since another may be tapped
    // before the result comes. The Ref also covers a box destroyed in the meantime.
    engine::Ref<UI_ColorSelectionBox> box = _selectedBox;
    orvane::adz::Adz::ShowRewaredAd([box](bool rewarded) {
        if (rewarded && box) box->Unlock();
    });
}

void UI_ColorSelection::OnSetColor() {
    if (!_selectedBox || !_selectedBox->soColor) return;
    const SO_PlayerColor& c = *_selectedBox->soColor;
    if (c.id == PlayerInfo::colorID() || !c.IsUseable()) return;
    PlayerInfo::SetColorID(c.id);
    PlayerInfo::color = c.color;
    // The restore colour has to follow the new choice, or OnDisable would paint the previous
    // colour back.
    _pColor = c.color;
    Paint(c.color);
    // Also takes the mark off the box that had it, through the shared _markedBox.
    _selectedBox->SetMark(true);
    if (_btnSetColor) _btnSetColor->SetInteractable(false);
    engine::Log::Info("set color {}", c.id);
    SkillSound::Play(_sfxSetColor, 1.0f);
}

}  // namespace gameplay
