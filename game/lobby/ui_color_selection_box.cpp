/*
 * Builds one colour box of the shop grid and keeps its lock, ring and mark in step with its colour
 * asset and PlayerInfo. A tap travels from the engine toggle's value change through OnTap to the
 * static onSelected event, which hands listeners the box itself. The boxes share two statics, that
 * event and _markedBox, and the second lets SetMark move the mark without searching the grid. The
 * toggle group on the common parent keeps the selection ring on one box at a time.
 */
#include "game/lobby/ui_color_selection_box.hpp"

#include "engine/anim/tween.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/toggle_group.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/lobby/ui_avatar_selection_box.hpp"
#include "game/progress/player_info.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

// The statics outlive the boxes, so they are reset by hand. This drops the tab's listener too: a
// tab enabled at that moment keeps a stale token and subscribes again only after a disable and
// enable.
void UI_ColorSelectionBox::ResetState() {
    onSelected.Clear();
    _markedBox = nullptr;
}

UI_ColorSelectionBox& UI_ColorSelectionBox::Create(engine::Transform& parent, std::shared_ptr<SO_PlayerColor> color) {
    auto& bg = UIStyle::PanelImage("color_" + std::to_string(color ? color->id : 0), parent, UIStyle::kPanelDark,
                                   {kSize, kSize});
    auto& box = bg.gameObject().AddComponent<UI_ColorSelectionBox>();
    // Moved only after the id has gone into the object's name; `color` is empty from here on. A
    // null colour is tolerated: the box is named color_0 and OnEnable and Unlock do nothing.
    box.soColor = std::move(color);

    // The selection ring (the toggle's check mark) around the swatch.
    auto& ring = UIStyle::Image("Selection", bg.transform(), UIStyle::kGold, UIStyle::Ring(), {kSize - 6, kSize - 6});
    ring.raycastTarget = false;
    // The discs are stacked by size: 124 under 112 leaves a 6-unit outline around the swatch, and
    // the 164-unit ring shows outside both.
    auto& rim = UIStyle::Image("Rim", bg.transform(), UIStyle::kOutline, UIStyle::Disc(), {124, 124});
    rim.raycastTarget = false;
    auto& icon = UIStyle::Image("Icon", bg.transform(), engine::Color::white, UIStyle::Disc(), {112, 112});
    icon.raycastTarget = false;
    box._icon = &icon;

    auto& lock = UIStyle::Image("IconLock", bg.transform(), engine::Color::white, UIStyle::Disc(), {64, 64});
    UIStyle::Place(lock.rectTransform(), {1, 0}, {-4, 4}, {1, 0});
    lock.SetColor(UIStyle::kPanelDark);
    lock.raycastTarget = false;
    auto& lockPic = UIStyle::Image("Ad", lock.transform(), engine::Color::white, UIStyle::PictureOr("UI Icons/ad", UIStyle::Disc()),
                                   {46, 46});
    lockPic.raycastTarget = false;
    box._iconLock = &lock.gameObject();

    auto& mark = UIStyle::PanelImage("IconMark", bg.transform(), UIStyle::kGreen, {70, 38});
    mark.SetSprite(UIStyle::Pill());
    UIStyle::Place(mark.rectTransform(), {0, 1}, {-4, 4}, {0, 1});
    mark.raycastTarget = false;
    auto& markText = UIStyle::Label("Text", mark.transform(), "ON", UIStyle::kSmall * 0.7f, UIStyle::kText, true,
                                    engine::TextAnchor::MiddleCenter, {70, 38});
    markText.raycastTarget = false;
    box._iconMark = &mark.gameObject();
    mark.gameObject().SetActive(false);

    auto& toggle = bg.gameObject().AddComponent<engine::Toggle>();
    toggle.SetTargetGraphic(&bg);
    toggle.SetGraphic(&ring);
    engine::Ref<UI_ColorSelectionBox> self = &box;
    // Moving the selection changes two toggles, the old one to off and the new one to on; reacting
    // to on alone gives one event per tap.
    toggle.onValueChanged.Add([self](bool on) {
        if (self && on) self->OnTap();
    });
    box._toggle = &toggle;
    box.JoinGroup();
    return box;
}

// Runs from Create and again from Start, and returns early once a group is set. The first box
// under a parent adds the group there and the later ones find it.
void UI_ColorSelectionBox::JoinGroup() {
    if (!_toggle || _toggle->group()) return;
    engine::Transform* parent = transform().parent();
    if (!parent) return;
    auto* group = parent->gameObject().GetComponent<engine::ToggleGroup>();
    if (!group) {
        group = &parent->gameObject().AddComponent<engine::ToggleGroup>();
        group->allowSwitchOff = false;
        group->SetAllTogglesOff(false);
    }
    _toggle->SetGroup(group);
}

void UI_ColorSelectionBox::Start() { JoinGroup(); }

// Reads the asset and PlayerInfo again on each enable, so an unlock or a change of colour made
// while the box was hidden shows up.
void UI_ColorSelectionBox::OnEnable() {
    if (!soColor) return;
    if (_icon) {
        const Color& c = soColor->color;
        _icon->SetColor(engine::Color(c.x, c.y, c.z, 1));
    }
    if (_iconLock) _iconLock->SetActive(!soColor->IsUseable());
    if (soColor->id == PlayerInfo::colorID()) {
        SetSelection(true);
        SetMark(true);
    }
}

void UI_ColorSelectionBox::OnDestroy() {
    // _markedBox is a raw pointer, so a dying box must clear it or the next SetMark(true) would
    // call into freed memory.
    if (_markedBox == this) _markedBox = nullptr;
}

void UI_ColorSelectionBox::OnTap() { onSelected.Raise(this); }

void UI_ColorSelectionBox::SetSelection(bool on) {
    // Set without notifying, so moving the ring from code does not raise onSelected and try a
    // colour on.
    if (_toggle) _toggle->SetIsOnWithoutNotify(on);
}

void UI_ColorSelectionBox::SetMark(bool on) {
    // The nested call passes false, so it hides the old mark, clears _markedBox and goes no
    // deeper; this box then registers itself.
    if (on && _markedBox && _markedBox != this) _markedBox->SetMark(false);
    if (on) _markedBox = this;
    else if (_markedBox == this) _markedBox = nullptr;
    if (_iconMark) _iconMark->SetActive(on);
}

void UI_ColorSelectionBox::Unlock() {
    if (!soColor) return;
    // Has to come before the raise below, because the tab asks IsUseable in its listener to choose
    // between its buttons.
    soColor->Unlock();
    if (_iconLock) _iconLock->SetActive(false);
    if (_icon) UI_AvatarSelectionBox::Pulse(_icon->transform());
    onSelected.Raise(this);
}

}  // namespace gameplay
