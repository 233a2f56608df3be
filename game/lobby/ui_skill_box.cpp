/*
 * Builds and runs one selectable skill cell around a UI_SkillCard. SetCardInfo binds a SkillInfo
 * and calls UpdateInfo, which redraws level, bar and power and compares them with the values of
 * its last run to decide on the card's badges. A click goes through Select and then Equip; both
 * move a static pointer, so one box at a time holds the selection and one the equipped mark.
 * Listeners hear of it through events that belong to the single box.
 */
#include "game/lobby/ui_skill_box.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/hud/hud_art.hpp"
#include "game/lobby/lobby_screen_parts.hpp"
#include "game/lobby/ui_skill_card.hpp"
#include "game/progress/skill_info.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

namespace {
constexpr const char* kLockIcon = "Skills/Card/lock";
constexpr const char* kMaxLevelText = "<size=25>MAX</size>";
}  // namespace

// Forgets the boxes without touching their frames or marks. The events are members of each box, so
// there is nothing of theirs to reset here.
void UI_SkillBox::ResetState() {
    activeSelection = nullptr;
    activeEquipped = nullptr;
}

// Create fills _card in; a box built another way looks for the card among its children on first
// use and keeps it. The result can be null, so callers check it.
UI_SkillCard* UI_SkillBox::card() {
    if (!_card) _card = gameObject().GetComponentInChildren<UI_SkillCard>(true);
    return _card.get();
}

// Keeps the raw pointer without owning it, so info must live as long as the box uses it. With null
// the box forgets its skill but keeps its present look.
void UI_SkillBox::SetCardInfo(SkillInfo* info) {
    _info = info;
    // -1 means there is nothing to compare with yet, so the UpdateInfo below raises no badge for
    // copies the player already had.
    _oldLv = _oldCount = _oldPow = -1;
    if (!info) return;
    _missingTemplate = !info->skill();
    if (_missingTemplate)
        engine::Log::Warning("[skill] skill {} ({}) has no template \"{}\": its box stays locked", info->id, info->name,
                             SkillInfo::TemplatePath(info->id));
    if (UI_SkillCard* c = card()) {
        c->SetIcon(HudArt::Icon(SkillInfo::IconPath(info->id)));
        c->SetSkillName(info->name);
        c->SetRarity(info->rarity);
        // UpdateInfo leaves the badges alone on its first run after a reset, so those of an
        // earlier skill have to be cleared here.
        c->SetIsNew(false);
        c->SetIsLvUp(false);
    }
    if (_warning) _warning->SetActive(_missingTemplate);
    UpdateInfo();
}

// A box without info, without a copy or without a template counts as locked, however many copies
// are owned in the last case.
bool UI_SkillBox::isLocked() const { return !_info || _info->count <= 0 || _missingTemplate; }
bool UI_SkillBox::equippable() const { return !isLocked(); }

// Badges come from the difference to the previous run: a count going from 0 to 3 shows NEW, and a
// second call with 3 still in place turns it off again. So a call also uses up the change it
// displays.
void UI_SkillBox::UpdateInfo() {
    if (!_info) {
        engine::Log::Warning("no skill info; call SetCardInfo");
        return;
    }
    const int count = _info->count;
    const int lv = _info->lv();
    UI_SkillCard* c = card();
    // Has to read the old values before they are overwritten below. A negative _oldCount marks the
    // first run for this skill.
    if (_oldCount >= 0 && c) {
        c->SetIsNew(_oldCount == 0 && count > 0);
        if (count > 0 && _oldLv >= 0) c->SetIsLvUp(_oldLv < lv);
    }
    _oldLv = lv;
    _oldCount = count;
    _oldPow = _info->power();
    _isMax = _info->isMaxed();

    const bool owned = count > 0 && !_missingTemplate;
    if (_statsLock) _statsLock->SetActive(!owned);
    if (_statsLevel) _statsLevel->SetActive(owned);
    if (_lbPow) _lbPow->SetActive(owned);
    if (_lbPowText) _lbPowText->SetText(std::to_string(_oldPow));

    // At the top level there is no next level to count toward, so the bar is full and the number
    // gives way to MAX.
    if (lv >= SkillInfo::maxLevel) {
        if (_lbLevel) _lbLevel->SetText(kMaxLevelText);
        if (_lbLevelText) _lbLevelText->SetText("");
        if (_lvBar) _lvBar->SetFillAmount(1);
        if (_txtBarProgress) _txtBarProgress->SetText("MAX");
    } else {
        const int inLevel = count % SkillInfo::maxCount;
        if (_lbLevel) _lbLevel->SetText("LV");
        if (_lbLevelText) _lbLevelText->SetText(std::to_string(lv));
        // Three copies into a level give 0.31; with none the fill is still 0.01, so the bar keeps
        // a thin sliver.
        if (_lvBar) _lvBar->SetFillAmount(static_cast<float>(inLevel) * 0.1f + 0.01f);
        if (_txtBarProgress)
            _txtBarProgress->SetText(std::to_string(inLevel) + "/" + std::to_string(SkillInfo::maxCount));
    }
}

// Tells whether copies came in since the last UpdateInfo, without using up the change. _isMax also
// dates from that run, so the gain that reaches the top level is still reported.
bool UI_SkillBox::isInfoUpdated() {
    if (!_info) {
        engine::Log::Warning("no skill info; call SetCardInfo");
        return false;
    }
    return !_isMax && _oldCount < _info->count;
}

// Selecting comes first and does not depend on the lock, so a locked skill can still show its
// description.
void UI_SkillBox::OnClick() {
    Select(true);
    Equip(true);
}

// The previous box just loses its frame and raises no event. With notify set, the event is raised
// even if this box was already selected.
void UI_SkillBox::Select(bool notify) {
    if (activeSelection && activeSelection != this && activeSelection->_selected)
        activeSelection->_selected->SetActive(false);
    activeSelection = this;
    if (_selected) _selected->SetActive(true);
    if (notify) onSelected.Raise(_info);
}

// A locked box returns before anything changes, so the box equipped until now keeps its mark.
void UI_SkillBox::Equip(bool notify) {
    if (!equippable()) {
        if (_info && notify) engine::Log::Info("[skill] {} is locked: it cannot be equipped", _info->name);
        return;
    }
    if (activeEquipped && activeEquipped != this) activeEquipped->UnEquip();
    if (_equipped) _equipped->SetActive(true);
    activeEquipped = this;
    if (UI_SkillCard* c = card()) {
        // Equipping counts as having noticed the skill, so its badges go out.
        c->SetIsNew(false);
        c->SetIsLvUp(false);
    }
    if (notify) onEquipped.Raise(_info);
}

// Clears the static pointer only if it names this box, so a late call on another box cannot drop
// the current one.
void UI_SkillBox::UnEquip() {
    if (_equipped) _equipped->SetActive(false);
    if (activeEquipped == this) activeEquipped = nullptr;
}

// The button does the blocking; the mask just dims the box, since it takes no raycasts.
void UI_SkillBox::SetInteractable(bool value) {
    _interactable = value;
    if (!_button) _button = gameObject().GetComponent<engine::Button>();
    if (_button) _button->SetInteractable(value);
    if (_inactiveMsk) _inactiveMsk->SetActive(!value);
}

// Running UpdateInfo on the way out moves the comparison values up to date, so badges already
// shown are gone at the next opening. The check on _info avoids its warning.
void UI_SkillBox::OnDisable() {
    StopAllRoutines();
    if (_info) UpdateInfo();
}

// The statics are raw pointers, so they must not go on naming a destroyed box.
void UI_SkillBox::OnDestroy() {
    if (activeSelection == this) activeSelection = nullptr;
    if (activeEquipped == this) activeEquipped = nullptr;
    onSelected.Clear();
    onEquipped.Clear();
}

// Later siblings draw over earlier ones, so the order in which the parts are made below is also
// their layering.
UI_SkillBox& UI_SkillBox::Create(engine::Transform& parent, engine::Vector2 size) {
    auto& face = UIStyle::PanelImage("SkillBox", parent, UIStyle::kPanelDark, size);
    auto& box = face.gameObject().AddComponent<UI_SkillBox>();
    auto& button = face.gameObject().AddComponent<engine::Button>();
    button.SetTargetGraphic(&face);
    box._button = &button;
    engine::Ref<UI_SkillBox> self = &box;
    button.onClick.Add([self] {
        if (self) self->OnClick();
    });

    const float cardSide = size.x - 16;
    // Reaches 6 units past the face on each side, while the inner fill stops 2 units short of the
    // face's edge: a rim 8 units wide.
    auto& selected = UIStyle::PanelImage("Selected", face.transform(), UIStyle::kGold, size + engine::Vector2(12, 12));
    selected.raycastTarget = false;
    // A gold rim: the face's own colour fills it again inside.
    auto& inner = UIStyle::PanelImage("Inner", selected.transform(), UIStyle::kPanelDark, size - engine::Vector2(4, 4));
    inner.raycastTarget = false;
    selected.gameObject().SetActive(false);
    box._selected = &selected.gameObject();
    // The frame is the newest child at this point; index 0 keeps it behind the card and the
    // labels.
    face.transform().children().back()->SetSiblingIndex(0);

    // The height leaves out 84 units: 8 above the card, 70 for the level strip and 6 below it. The
    // card's lower edge and the strip's top thus meet 76 units above the bottom.
    UI_SkillCard& card = UI_SkillCard::Create(face.transform(), {cardSide, size.y - 84});
    UIStyle::Place(*card.gameObject().GetComponent<engine::RectTransform>(), {0.5f, 1}, {0, -8}, {0.5f, 1});
    box._card = &card;

    // Level, copies toward the next level and the bar, under the card.
    auto& level = engine::GameObject::Create("StatsLevel", &face.transform());
    auto& levelRt = level.AddComponent<engine::RectTransform>();
    levelRt.SetAnchors({0, 0}, {1, 0});
    levelRt.SetPivot({0.5f, 0});
    levelRt.SetSizeDelta({0, 70});
    levelRt.SetAnchoredPosition({0, 6});
    box._statsLevel = &level;
    auto& lbLevel = UIStyle::Label("LbLevel", level.transform(), "LV", 28, UIStyle::kGold, true,
                                   engine::TextAnchor::MiddleLeft, {60, 34});
    UIStyle::Place(lbLevel.rectTransform(), {0, 1}, {12, 0}, {0, 1});
    lbLevel.raycastTarget = false;
    auto& lvNumber = UIStyle::Label("Txt", lbLevel.transform(), "1", 28, UIStyle::kGold, true,
                                    engine::TextAnchor::MiddleLeft, {50, 34});
    UIStyle::Place(lvNumber.rectTransform(), {1, 0.5f}, {2, 0}, {0, 0.5f});
    lvNumber.raycastTarget = false;
    box._lbLevel = &lbLevel;
    box._lbLevelText = &lvNumber;
    auto& fill =
        LobbyScreenParts::FillBar("LvBar", level.transform(), {size.x - 24, 28}, UIStyle::kOutline, UIStyle::kGreen, 3);
    // The fill sits inside its backing, so the backing is what gets placed; the progress text is
    // added there too and draws over the fill.
    engine::Transform& barBack = *fill.transform().parent();
    UIStyle::Place(*barBack.gameObject().GetComponent<engine::RectTransform>(), {0.5f, 0}, {0, 2}, {0.5f, 0});
    box._lvBar = &fill;
    auto& progress = UIStyle::Label("TxtBarProgress", barBack, "0/10", 22, UIStyle::kText, true,
                                    engine::TextAnchor::MiddleCenter, {size.x - 24, 28});
    progress.raycastTarget = false;
    box._txtBarProgress = &progress;

    auto& pow = UIStyle::PanelImage("LbPow", face.transform(), UIStyle::kPanel.WithAlpha(0.92f), {110, 36});
    pow.SetSprite(UIStyle::Pill());
    UIStyle::Place(pow.rectTransform(), {1, 0}, {-12, 140}, {1, 0});
    pow.raycastTarget = false;
    auto& powText = UIStyle::Label("txt", pow.transform(), "0", 24, UIStyle::kText, true,
                                   engine::TextAnchor::MiddleRight, {70, 34});
    UIStyle::Place(powText.rectTransform(), {1, 0.5f}, {-10, 0}, {1, 0.5f});
    powText.raycastTarget = false;
    auto& powLabel = UIStyle::Label("Label", pow.transform(), "POW", 18, UIStyle::kTextMuted, true,
                                    engine::TextAnchor::MiddleLeft, {50, 34});
    UIStyle::Place(powLabel.rectTransform(), {0, 0.5f}, {10, 0}, {0, 0.5f});
    powLabel.raycastTarget = false;
    box._lbPow = &pow.gameObject();
    box._lbPowText = &powText;
    // The power sits over the card's lower edge; the level strip under it.
    pow.transform().SetAsLastSibling();

    // Dims the card, power and level made before it. It stays active until UpdateInfo finds the
    // skill owned, and it lets taps through to the button.
    auto& lock = UIStyle::PanelImage("StatsLock", face.transform(), UIStyle::kOutline.WithAlpha(0.62f), size);
    lock.raycastTarget = false;
    auto& lockIcon = UIStyle::Image("Icon", lock.transform(), engine::Color::white, HudArt::Icon(kLockIcon), {84, 84});
    lockIcon.rectTransform().SetAnchoredPosition({0, 24});
    lockIcon.raycastTarget = false;
    auto& lockText = UIStyle::Label("Text", lock.transform(), "LOCKED", 26, UIStyle::kTextMuted, true,
                                    engine::TextAnchor::MiddleCenter, {size.x, 34});
    UIStyle::Place(lockText.rectTransform(), {0.5f, 0}, {0, 22}, {0.5f, 0});
    lockText.raycastTarget = false;
    box._statsLock = &lock.gameObject();

    auto& warning = UIStyle::Image("Warning", face.transform(), UIStyle::kRed, UIStyle::Disc(), {48, 48});
    UIStyle::Place(warning.rectTransform(), {1, 1}, {-8, -8}, {1, 1});
    warning.raycastTarget = false;
    auto& warnText = UIStyle::Label("Text", warning.transform(), "!", 34, UIStyle::kText, true,
                                    engine::TextAnchor::MiddleCenter, {48, 48});
    warnText.raycastTarget = false;
    warning.gameObject().SetActive(false);
    box._warning = &warning.gameObject();

    // In the level strip, right of the level: the strip's free end.
    auto& equipped = UIStyle::PanelImage("Equipped", face.transform(), UIStyle::kGreen, {104, 34});
    equipped.SetSprite(UIStyle::Pill());
    // Spans 40 to 74 units above the bottom, inside the strip that runs from 6 to 76.
    UIStyle::Place(equipped.rectTransform(), {1, 0}, {-10, 40}, {1, 0});
    equipped.raycastTarget = false;
    auto& eqText = UIStyle::Label("Text", equipped.transform(), "IN SLOT", 20, UIStyle::kPanelDark, true,
                                  engine::TextAnchor::MiddleCenter, {104, 34});
    eqText.raycastTarget = false;
    equipped.gameObject().SetActive(false);
    box._equipped = &equipped.gameObject();

    // Made last so that it dims the whole box, the lock and the marks included.
    auto& mask = UIStyle::PanelImage("InactiveMsk", face.transform(), UIStyle::kOutline.WithAlpha(0.5f), size);
    mask.raycastTarget = false;
    mask.gameObject().SetActive(false);
    box._inactiveMsk = &mask.gameObject();
    return box;
}

}  // namespace gameplay
