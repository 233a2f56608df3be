/*
 * Builds and drives the square boxes that show shop equipment. Create makes the widget tree with
 * its marks switched off, SetEqm binds an Equipment by id, and SetState turns the item's state
 * into icon tint, padlock and button. ShowEnabledLook adds what depends on the player and runs on
 * enabling and from Refresh. The boxes share two static pointers, so marking one box selected or
 * worn takes the mark off the previous one, and a static event that tells listeners which box was
 * tapped. Unlock and ShowGetEffect play short tweens over the settled look.
 */
#include "game/lobby/ui_shop_eqm_box.hpp"

#include "engine/anim/tween.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/io/resources.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_tween.hpp"
#include "engine/ui/utf8.hpp"
#include "game/hud/hud_art.hpp"
#include "game/progress/player_info.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

namespace {
// A function-local static handed out by reference, so IconOf can set the flag and ResetState can
// clear it.
bool& warnedMissingIcon() {
    static bool warned = false;
    return warned;
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// A padlock from the shared shapes: a ring for the shackle over a rounded body.
engine::GameObject& Padlock(engine::Transform& parent) {
    auto& root = engine::GameObject::Create("LbLock", &parent);
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.SetSizeDelta({66, 74});
    UIStyle::Place(rt, {0.5f, 0.5f}, {0, -4});
    auto& shackle = UIStyle::Image("Shackle", root.transform(), UIStyle::kGold, UIStyle::Ring(), {46, 46});
    shackle.rectTransform().SetAnchoredPosition({0, 16});
    // The decorations give up raycasts so that a tap on them still reaches the background, which
    // is the button's target.
    shackle.raycastTarget = false;
    // Made after the shackle so that it draws over it: the body's top is at -13 + 24 = 11 and the
    // ring's bottom at 16 - 23 = -7, so the ring's lower 18 units disappear behind the body.
    auto& body = UIStyle::PanelImage("Body", root.transform(), UIStyle::kGold, {64, 48});
    body.rectTransform().SetAnchoredPosition({0, -13});
    body.raycastTarget = false;
    auto& hole = UIStyle::Image("Hole", body.transform(), UIStyle::kOutline, UIStyle::Disc(), {14, 14});
    hole.raycastTarget = false;
    return root;
}

// Hangs a small pill on one corner of the box. With anchor {0, 1} and offset {-8, 8} the NEW tag
// sticks out 8 units past the top left corner.
engine::GameObject& Tag(const char* name, engine::Transform& parent, const char* text, const engine::Color& color,
                        engine::Vector2 anchor, engine::Vector2 at, engine::Vector2 size) {
    auto& pill = UIStyle::PanelImage(name, parent, color, size);
    pill.SetSprite(UIStyle::Pill());
    pill.raycastTarget = false;
    UIStyle::Place(pill.rectTransform(), anchor, at, anchor);
    auto& label = UIStyle::Label("Text", pill.transform(), text, UIStyle::kSmall * 0.7f, UIStyle::kText, true,
                                 engine::TextAnchor::MiddleCenter, size);
    label.rectTransform().Stretch();
    label.raycastTarget = false;
    return pill.gameObject();
}
}  // namespace

// Drops the state that outlives a single box. Marks already showing on living boxes are not
// touched.
void UI_ShopEqmBox::ResetState() {
    last_selected = nullptr;
    last_equiped = nullptr;
    evt_click.Clear();
    warnedMissingIcon() = false;
}

// Writes isPlaceholder before either return, so the caller can rely on it. The path is checked
// first, and a missing picture ends in the disc instead of a request to HudArt.
std::shared_ptr<engine::Sprite> UI_ShopEqmBox::IconOf(const Equipment& eqm, bool& isPlaceholder) {
    isPlaceholder = eqm.icon.empty() || !engine::Resources::Exists(eqm.icon);
    if (!isPlaceholder) return HudArt::Icon(eqm.icon);
    if (!warnedMissingIcon()) {
        warnedMissingIcon() = true;
        engine::Log::Warning("[shop] no picture at \"{}\" (item {}); items without an icon show a placeholder", eqm.icon,
                             eqm.id);
    }
    return UIStyle::Disc();
}

UI_ShopEqmBox& UI_ShopEqmBox::Create(engine::Transform& parent, const std::string& name) {
    auto& bg = UIStyle::PanelImage(name, parent, kNotOwnedColor, {kSize, kSize});
    auto& box = bg.gameObject().AddComponent<UI_ShopEqmBox>();
    box._background = &bg;

    // The frame sits behind the box's face, a little larger, so it reads as a gold border.
    auto& frame = UIStyle::PanelImage("Selection", bg.transform(), UIStyle::kGold, {kSize + 14, kSize + 14});
    frame.raycastTarget = false;
    box._selection = &frame.gameObject();
    // Leaves (146 - 136) / 2 = 5 units of the background free on each side. That rim is where the
    // background colour shows while the selection frame is off.
    auto& face = UIStyle::PanelImage("Face", bg.transform(), UIStyle::kPanelLight, {kSize - 10, kSize - 10});
    face.raycastTarget = false;

    auto& icon = UIStyle::Image("Icon", bg.transform(), engine::Color::white, UIStyle::Disc(), {108, 108});
    icon.raycastTarget = false;
    box._icon = &icon;
    // A child of the icon, so it is hidden and scaled together with it.
    auto& initial = UIStyle::Label("Initial", icon.transform(), "", UIStyle::kBody, UIStyle::kPanelDark, true,
                                   engine::TextAnchor::MiddleCenter, {108, 108});
    initial.raycastTarget = false;
    box._initial = &initial;

    box._lbLock = &Padlock(bg.transform());
    box._lbEquiped = &Tag("LbEquiped", bg.transform(), "ON", UIStyle::kGreen, {1, 0}, {4, -4}, {70, 38});
    box._lbNew = &Tag("LbNew", bg.transform(), "NEW", UIStyle::kRed, {0, 1}, {-8, 8}, {80, 38});

    auto& glow = UIStyle::Image("EffGetItem", bg.transform(), UIStyle::kGold, UIStyle::Glow(), {kSize * 1.6f, kSize * 1.6f});
    glow.raycastTarget = false;
    box._effGetItem = &glow.gameObject();

    auto& button = bg.gameObject().AddComponent<engine::Button>();
    button.SetTargetGraphic(&bg);
    engine::Ref<UI_ShopEqmBox> self = &box;
    button.onClick.Add([self] {
        if (self) self->OnClick();
    });
    box._button = &button;

    frame.gameObject().SetActive(false);
    box._lbEquiped->SetActive(false);
    box._lbNew->SetActive(false);
    box._lbLock->SetActive(false);
    glow.gameObject().SetActive(false);
    return box;
}

// An unknown id leaves the box as it was, with its earlier item. A known id without a definition
// clears the item and shows the empty look.
void UI_ShopEqmBox::SetEqm(int id) {
    if (!Equipment::HasEqm(id)) return;
    _eqm = Equipment::GetEquipment(id);
    gameObject().SetName("eqm" + std::to_string(id));
    if (!_eqm) {
        engine::Log::Warning("[shop] item {} has no definition; its box stays empty", id);
        SetState(Equipment::State::NoItem);
        return;
    }
    // Must come before SetState, which picks the icon's tint from _placeholderIcon.
    if (_icon) _icon->SetSprite(IconOf(*_eqm, _placeholderIcon));
    if (_initial) {
        // Decoded first because a letter can take several bytes in UTF-8: cutting one byte off a
        // name that starts with "É" would leave half a character.
        const std::u32string name = engine::utf8::Decode(_eqm->eqm_name);
        _initial->SetText(_placeholderIcon && !name.empty() ? engine::utf8::Encode(name.substr(0, 1)) : std::string());
    }
    SetState(_eqm->state());
    Show(_lbNew, _eqm->isNew());
}

// Changes the box alone; the Equipment keeps its own state. For a real item the background colour
// is left to ShowEnabledLook.
void UI_ShopEqmBox::SetState(Equipment::State state) {
    _state = state;
    const bool item = state != Equipment::State::NoItem;
    if (!item) {
        if (_background) _background->SetColor(kNoItemColor);
        if (_icon) _icon->gameObject().SetActive(false);
        Show(_lbLock, false);
        if (_button) _button->SetInteractable(false);
        return;
    }
    if (_icon) {
        _icon->gameObject().SetActive(true);
        const engine::Color tint = _placeholderIcon ? UIStyle::kTextMuted : engine::Color::white;
        // Black turns a locked item's picture into a silhouette behind the padlock.
        _icon->SetColor(state == Equipment::State::Lock ? engine::Color::black : tint);
    }
    if (_initial) _initial->gameObject().SetActive(state != Equipment::State::Lock);
    Show(_lbLock, state == Equipment::State::Lock);
    // A locked item stays tappable, so it can still be selected and reported through evt_click.
    if (_button) _button->SetInteractable(true);
}

// Switching the object off and on again makes OnEnable run once more, now that an item may have
// been set.
void UI_ShopEqmBox::Start() {
    if (!_eqm) SetState(Equipment::State::NoItem);
    // Its look as it is switched on.
    gameObject().SetActive(false);
    gameObject().SetActive(true);
}

void UI_ShopEqmBox::OnEnable() { ShowEnabledLook(); }

// Settles the parts that follow from the player and the item flags. It reads _state, so SetState
// has to run first.
void UI_ShopEqmBox::ShowEnabledLook() {
    if (!_eqm) return;
    if (PlayerInfo::eqm_head_id() == _eqm->id) Equiped();
    Show(_lbNew, _eqm->isNew());
    if (_background) _background->SetColor(_state == Equipment::State::Useable ? engine::Color::white : kNotOwnedColor);
    if (_icon) {
        // A tween cut short would leave the icon at an odd size, so it is stopped before the scale
        // goes back to 1.
        engine::Tween::KillAll(&_icon->transform());
        _icon->transform().SetLocalScale(engine::Vector3(1));
    }
    Show(_effGetItem, false);
}

// The statics are raw pointers and would dangle if they still named this box.
void UI_ShopEqmBox::OnDestroy() {
    if (last_selected == this) last_selected = nullptr;
    if (last_equiped == this) last_equiped = nullptr;
}

// The event goes out last, so listeners find the box already selected and the item no longer new.
void UI_ShopEqmBox::OnClick() {
    if (!_eqm || _state == Equipment::State::NoItem) return;
    Selected();
    if (_eqm->isNew()) _eqm->SetIsNew(false);
    Show(_lbNew, false);
    evt_click.Raise(this);
}

// The old box is cleared before the pointer moves on, because UnSelected resets last_selected when
// it still names that box.
void UI_ShopEqmBox::Selected() {
    if (last_selected && last_selected != this) last_selected->UnSelected();
    last_selected = this;
    Show(_selection, true);
}

void UI_ShopEqmBox::UnSelected() {
    Show(_selection, false);
    if (last_selected == this) last_selected = nullptr;
}

void UI_ShopEqmBox::Equiped() {
    if (last_equiped && last_equiped != this) last_equiped->UnEquiped();
    last_equiped = this;
    Show(_lbEquiped, true);
}

void UI_ShopEqmBox::UnEquiped() {
    Show(_lbEquiped, false);
    if (last_equiped == this) last_equiped = nullptr;
}

void UI_ShopEqmBox::Refresh() {
    if (!_eqm) return;
    SetState(_eqm->state());
    ShowEnabledLook();
}

// Sets the final state at once and then replays the change as an animation, starting from black
// again.
void UI_ShopEqmBox::Unlock() {
    SetState(Equipment::State::Unlock);
    if (_eqm) _eqm->SetState(Equipment::State::Unlock);
    if (!_icon) return;
    engine::Transform& t = _icon->transform();
    const engine::Color to = _placeholderIcon ? UIStyle::kTextMuted : engine::Color::white;
    _icon->SetColor(engine::Color::black);
    engine::UITween::ColorTo(*_icon, to, 0.4f);
    engine::Tween::KillAll(&t);
    t.SetLocalScale(engine::Vector3(1));
    // Grows to double size in 0.1 s; the way back waits until 0.3 s and ends at 0.5 s, shortly
    // after the colour is done at 0.4 s.
    engine::Tween::Scale(t, 2.0f, 0.1f);
    engine::Tween::Scale(t, 1.0f, 0.2f).SetDelay(0.3f);
}

// Keeps the icon enlarged at 1.3 while the glow grows for one second; the callback then puts both
// back to scale 1.
void UI_ShopEqmBox::ShowGetEffect() {
    if (!_effGetItem) return;
    // The tween can outlast the box, so the callback holds a Ref and tests it before use.
    engine::Ref<UI_ShopEqmBox> self = this;
    _effGetItem->SetActive(true);
    if (_icon) {
        engine::Tween::KillAll(&_icon->transform());
        _icon->transform().SetLocalScale(engine::Vector3(1.3f));
    }
    engine::Tween::Scale(_effGetItem->transform(), engine::Vector3(1.2f), 1.0f).OnComplete([self] {
        if (!self) return;
        Show(self->_effGetItem, false);
        if (self->_effGetItem) self->_effGetItem->transform().SetLocalScale(engine::Vector3(1));
        if (self->_icon) self->_icon->transform().SetLocalScale(engine::Vector3(1));
    });
}

}  // namespace gameplay
