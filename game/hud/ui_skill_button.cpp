/*
 * Ties a button to one skill slot of the player. Each enable makes sure the click is hooked up and
 * starts Run, which waits for a player, hides the button if the slot is empty, and otherwise fills
 * in the icon, cooldown and level. In battle the button stays locked until play starts; elsewhere
 * it unlocks at once. Presses end in UseSkill, which passes the slot to PlayerSkill.
 */
#include "game/hud/ui_skill_button.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/io/resources.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"
#include "game/battle/game_play.hpp"
#include "game/fighter/player.hpp"
#include "game/hud/hud_art.hpp"
#include "game/hud/ui_cooldown_icon.hpp"
#include "game/progress/player_info.hpp"
#include "game/progress/skill_info.hpp"
#include "game/skill/player_skill.hpp"
#include "game/skill/skill_template_data.hpp"

namespace gameplay {

namespace {
// Only slots 0 to 2 exist in the profile; another number gives -1, which Run treats as empty.
int ProfileSkill(int slot) {
    switch (slot) {
        case 0: return PlayerInfo::skill_slot0();
        case 1: return PlayerInfo::skill_slot1();
        case 2: return PlayerInfo::skill_slot2();
        default: return -1;
    }
}
}  // namespace

// The click handler is added only when the component is first found, so repeated enables do not
// stack handlers and fire the skill twice.
engine::Button* UI_SkillButton::button() {
    if (!_button) {
        _button = GetComponent<engine::Button>();
        if (_button) _click = _button->onClick.Add([this] { UseSkill(); });
    }
    return _button.get();
}

bool UI_SkillButton::interactable() const { return _button && _button->interactable(); }

void UI_SkillButton::SetInteractable(bool v) {
    if (auto* b = button()) b->SetInteractable(v);
}

// Null without a player, or when the player's skill component is of another type, so callers must
// check.
PlayerSkill* UI_SkillButton::skills() const {
    return player ? dynamic_cast<PlayerSkill*>(player->playerSkill()) : nullptr;
}

Cooldown* UI_SkillButton::cooldown() const {
    PlayerSkill* s = skills();
    return s ? s->GetCooldown(slot) : nullptr;
}

void UI_SkillButton::ShowParts(bool show) {
    if (_uiCooldownIcon) _uiCooldownIcon->gameObject().SetActive(show);
    if (txt_level) txt_level->gameObject().SetActive(show);
}

void UI_SkillButton::OnEnable() {
    button();
    StartRoutine(Run());
}

engine::Routine UI_SkillButton::Run() {
    ShowParts(false);
    co_await engine::Wait(0.25f);
    const bool inBattle = GamePlay::Instance != nullptr;
    if (inBattle)
        co_await engine::WaitUntil([] { return !GamePlay::Instance || GamePlay::Instance->YouPlayer() != nullptr; });
    // A player assigned before the enable is kept; the battle's own player is only the fallback.
    if (!player && GamePlay::Instance) player = GamePlay::Instance->YouPlayer();
    PlayerSkill* s = skills();
    // The profile and the fighter must both have a skill in this slot, or the button switches
    // itself off.
    if (!player || ProfileSkill(slot) == -1 || !s || !s->GetSkill(slot)) {
        gameObject().SetActive(false);
        co_return;
    }
    UpdateSkillData();
    ShowParts(true);
    if (!inBattle) {
        SetInteractable(true);
        co_return;
    }
    SetInteractable(false);
    co_await engine::WaitUntil([] { return !GamePlay::Instance || GamePlay::Instance->isPlay(); });
    SetInteractable(true);
}

void UI_SkillButton::UpdateSkillData() {
    PlayerSkill* s = skills();
    if (!s) return;
    const SkillTemplateData* skill = s->GetSkill(slot);
    if (_uiCooldownIcon) {
        if (skill) _uiCooldownIcon->SetIcon(HudArt::Icon(SkillInfo::IconPath(skill->id)));
        _uiCooldownIcon->SetCooldown(s->GetCooldown(slot));
    }
    const PlayerSkill::SlotInfo* info = s->GetSlotInfo(slot);
    if (txt_level) txt_level->SetText("LV" + std::to_string(info ? info->lv : 1));
}

void UI_SkillButton::UseSkill() {
    PlayerSkill* s = skills();
    if (!player || !s) return;
    if (!doubleTaps) {
        s->UseSkill(slot);
        return;
    }
    const float now = engine::Time::time();
    // Taps at 10.0 and 10.15 s make a pair: the count reaches 2, the skill is used and the count
    // returns to 0. A third at 10.25 s only starts a new pair. The initial time of -1 makes the
    // very first tap count as 1.
    if (now - tapTimes > kDoubleTapSeconds) {
        tapCount = 1;
    } else {
        tapCount += 1;
        if (tapCount > 1) {
            tapCount = 0;
            s->UseSkill(slot);
        }
    }
    tapTimes = now;
}

}  // namespace gameplay
