/*
 * Plays a skill's gain of copies as a filling bar. Create builds the row and fills in its
 * references, SetSkill puts up the state before the gain and starts Animate, and Animate moves the
 * bar to the state after it, then switches the level, the power and the level-up text. Grow runs
 * on its own at each enabling and changes just the row's horizontal scale. A skill that was
 * already at the top level gets its final state at once, without Animate.
 */
#include "game/lobby/ui_skill_up_bar.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/hud/hud_art.hpp"
#include "game/lobby/lobby_screen_parts.hpp"
#include "game/lobby/ui_skill_card.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

void UI_SkillUpBar::OnEnable() { StartRoutine(Grow()); }

engine::Routine UI_SkillUpBar::Grow() {
    engine::Vector3 s = transform().localScale();
    s.x = 0.5f;
    transform().SetLocalScale(s);
    // Each blend starts from the width reached so far, not from 0.5, so the row closes in faster
    // than linearly and is full after about an eighth of a second.
    for (float t = 0; s.x < 1;) {
        t += 8 * engine::Time::deltaTime();
        s.x = std::min(1.0f, engine::Lerp(s.x, 1.0f, std::min(t, 1.0f)));
        // Pins the end value, because the loop tests s.x and not t.
        if (t >= 1) s.x = 1;
        transform().SetLocalScale(s);
        co_await engine::NextFrame();
    }
}

// Takes a running total of copies and shows the part within the current level. With maxCount at
// 10, a count of 23 leaves 3, so the fill is 0.3 and the text "3/10"; a count of 20 leaves 0 and
// is drawn as a full bar, not an empty one.
void UI_SkillUpBar::ShowBar(float count) {
    const float inLevel = std::fmod(count, static_cast<float>(SkillInfo::maxCount));
    const float r = inLevel * 0.1f;
    if (r <= 0) {
        if (_bar) _bar->SetFillAmount(1);
        if (_txtProgress) _txtProgress->SetText("10/10");
        return;
    }
    if (_bar) _bar->SetFillAmount(r);
    if (_txtProgress)
        _txtProgress->SetText(std::to_string(static_cast<int>(inLevel)) + "/" + std::to_string(SkillInfo::maxCount));
}

void UI_SkillUpBar::ShowLevel(int lv) {
    const bool max = lv >= SkillInfo::maxLevel;
    if (_txtLevel) {
        // The parent also holds the "LV" caption, so switching it off hides caption and number
        // together and leaves the spot to the MAX label.
        if (engine::Transform* group = _txtLevel->transform().parent()) group->gameObject().SetActive(!max);
        _txtLevel->SetText(std::to_string(lv));
    }
    if (_lbMax) _lbMax->SetActive(max);
    // Replaces the count that ShowBar wrote, so at the top level this has to run after the bar is
    // set.
    if (max && _txtProgress) _txtProgress->SetText("MAX");
}

void UI_SkillUpBar::SetSkill(const SkillInfo::LastUpdatedInfo& record) {
    if (_card) {
        _card->SetIcon(HudArt::Icon(SkillInfo::IconPath(record.id())));
        if (record.skillInfo) _card->SetRarity(record.skillInfo->rarity);
    }
    if (_txtName) _txtName->SetText(record.name());
    if (_txtLvUp) _txtLvUp->gameObject().SetActive(false);
    // A row given a new record must not have two routines writing to the same bar.
    if (_anim.IsRunning()) StopRoutine(_anim);
    // Nothing is left to gain here, so the row goes straight to its end state; ShowLevel turns the
    // text into "MAX".
    if (record.lv_before >= SkillInfo::maxLevel) {
        if (_bar) _bar->SetFillAmount(1);
        if (_txtProgress) _txtProgress->SetText("10/10");
        ShowLevel(SkillInfo::maxLevel);
        if (_txtPow) _txtPow->SetText(std::to_string(record.pow()));
        return;
    }
    ShowLevel(record.lv_before);
    ShowBar(static_cast<float>(record.count_before));
    if (_txtPow) _txtPow->SetText(std::to_string(record.pow_before()));
    _anim = StartRoutine(Animate(record));
}

// Takes the record by value: the routine goes on after SetSkill has returned, when the caller's
// record may be gone.
engine::Routine UI_SkillUpBar::Animate(SkillInfo::LastUpdatedInfo record) {
    co_await engine::Wait(kAnimationDelay);
    const float from = static_cast<float>(record.count_before);
    const float to = static_cast<float>(record.lv() >= SkillInfo::maxLevel ? kMaxLevelCopies : record.count);
    // Takes about 0.37 seconds however many copies were gained. The blend is clamped at 1, so the
    // stretch up to 1.1 holds the final count. Going from 8 to 23 copies, t = 0.5 gives 15.5,
    // shown as a fill of 0.55 and "5/10", so the bar wraps at each level it passes.
    for (float t = 0; t < 1.1f;) {
        t += 3 * engine::Time::deltaTime();
        ShowBar(from + std::min(t, 1.0f) * (to - from));
        co_await engine::NextFrame();
    }
    ShowLevel(record.lv());
    if (_txtPow) _txtPow->SetText(std::to_string(record.pow()));
    if (record.isLvUp() && _txtLvUp) {
        _txtLvUp->SetText("Pow +" + std::to_string(record.pow() - record.pow_before()) + "\nCooldown -5%");
        _txtLvUp->gameObject().SetActive(true);
    }
}

UI_SkillUpBar& UI_SkillUpBar::Create(engine::Transform& parent, float width) {
    constexpr float h = 105;
    auto& row = UIStyle::PanelImage("SkillUpBar", parent, UIStyle::kPanel, {width, h});
    row.raycastTarget = false;
    auto& bar = row.gameObject().AddComponent<UI_SkillUpBar>();

    // The card is made without its own name, since TxtName shows it beside the card.
    UI_SkillCard& card = UI_SkillCard::Create(row.transform(), {92, 92}, false);
    UIStyle::Place(*card.gameObject().GetComponent<engine::RectTransform>(), {0, 0.5f}, {10, 0}, {0, 0.5f});
    bar._card = &card;

    auto label = [](const char* name, engine::Transform& into, const std::string& text, float size,
                    const engine::Color& color, engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 pivot,
                    engine::Vector2 rect, engine::TextAnchor align = engine::TextAnchor::MiddleLeft) -> engine::Text& {
        return LobbyScreenParts::PlacedLabel(name, into, text, size, color, anchor, pos, pivot, rect, align);
    };
    bar._txtName = &label("TxtName", row.transform(), "", 36, UIStyle::kText, {0, 1}, {118, -8}, {0, 1}, {300, 46});
    bar._txtName->SetAutoSize(true, 20, 36);

    auto& level = engine::GameObject::Create("Level", &row.transform());
    auto& levelRt = level.AddComponent<engine::RectTransform>();
    levelRt.SetSizeDelta({130, 40});
    UIStyle::Place(levelRt, {0, 0}, {118, 10}, {0, 0});
    label("Lb", level.transform(), "LV", 30, UIStyle::kGold, {0, 0.5f}, {0, 0}, {0, 0.5f}, {50, 40});
    bar._txtLevel =
        &label("TxtLevel", level.transform(), "1", 30, UIStyle::kGold, {0, 0.5f}, {56, 0}, {0, 0.5f}, {74, 40});
    // Shares its position with the level group; ShowLevel switches one on and the other off.
    auto& max = label("LbMax", row.transform(), "MAX", 30, UIStyle::kGold, {0, 0}, {118, 10}, {0, 0}, {120, 40});
    max.gameObject().SetActive(false);
    bar._lbMax = &max.gameObject();

    auto& fill = LobbyScreenParts::FillBar("Bar", row.transform(), {280, 34}, UIStyle::kOutline, UIStyle::kGreen, 4);
    // FillBar returns the inner fill, so the placement and the progress text go on its parent,
    // which keeps its size while the fill changes.
    engine::Transform& back = *fill.transform().parent();
    UIStyle::Place(*back.gameObject().GetComponent<engine::RectTransform>(), {0, 0}, {250, 14}, {0, 0});
    bar._bar = &fill;
    bar._txtProgress = &label("TxtProgress", back, "0/10", 24, UIStyle::kText, {0.5f, 0.5f}, {0, 0}, {0.5f, 0.5f},
                              {280, 34}, engine::TextAnchor::MiddleCenter);

    label("LbPow", row.transform(), "POW", 22, UIStyle::kTextMuted, {0, 0.5f}, {548, 0}, {0, 0.5f}, {60, 34});
    bar._txtPow = &label("TxtPow", row.transform(), "0", 34, UIStyle::kText, {0, 0.5f}, {614, 0}, {0, 0.5f}, {80, 44});
    bar._txtLvUp = &label("TxtLvUp", row.transform(), "", 26, UIStyle::kGreen, {1, 0.5f}, {-12, 0}, {1, 0.5f},
                          {200, 90}, engine::TextAnchor::MiddleRight);
    bar._txtLvUp->gameObject().SetActive(false);
    return bar;
}

}  // namespace gameplay
