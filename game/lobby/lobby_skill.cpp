/*
 * Drives the skill screen from opening to closing: it repairs the two equipped slots, fills the
 * grid, and turns a draw into granted copies and a show of cards. OnEnable works from stored state
 * towards widgets, so later steps rely on what earlier ones settled. Coin, free and ad draws
 * differ in how they are paid for and meet in Gacha, which grants and saves at once and leaves the
 * waiting to HandleResult. PlayerInfo keeps the skill of each slot, while _activeSlot says which
 * slot the next equip changes.
 */
#include "game/lobby/lobby_skill.hpp"

#include <algorithm>

#include "engine/audio/builtin_sounds.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/number_format.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/hud/hud_art.hpp"
#include "game/lobby/skill_gacha_result_screen.hpp"
#include "game/lobby/ui_skill_box.hpp"
#include "game/lobby/ui_skill_card.hpp"
#include "game/lobby/ui_skill_icon.hpp"
#include "game/lobby/ui_skill_up_summary_screen.hpp"
#include "game/progress/coin_manager.hpp"
#include "game/progress/daily_reward_manager.hpp"
#include "game/progress/player_info.hpp"
#include "game/progress/skill_info.hpp"
#include "game/progress/skill_manager.hpp"
#include "game/services/adz.hpp"
#include "game/services/firebase_event_manager.hpp"
#include "game/services/remote_config_value.hpp"
#include "game/skill/skill_effects.hpp"

namespace gameplay {

namespace {
// Time before HandleResult starts looking for a tap, so a quick one cannot skip the cards.
constexpr float kResultTapDelay = 1.0f;
constexpr float kResultCloseDelay = 0.2f;
constexpr float kSlotGrowSpeed = 10;
constexpr float kInactiveSlotScale = 0.85f;

// The skill a slot starts with: 1001 in slot 1, 1002 in slot 2.
int DefaultSlotSkill(int slot) { return 1000 + slot; }
}  // namespace

// Accepts 1 to 1000000 inclusive; 0, a negative number or 1000001 logs a warning and gives 2500.
// OnSpin passes the result to UseCoins unchanged, so nothing later would catch a bad value.
int LobbySkill::ReadPrice() {
    const int price = orvane::firebase::RemoteConfigValue::param_skill_gacha_price();
    if (price <= 0 || price > kMaxSanePrice) {
        engine::Log::Warning("[skill] remote \"{}\" = {} is no price; the draw costs {}", kRemotePrice, price,
                             kDefaultPrice);
        return kDefaultPrice;
    }
    return price;
}

std::string LobbySkill::Description(const SkillInfo& info) {
    return "<size=100%><color=\"yellow\">" + info.name + "\n<size=70%><color=\"white\">" + info.desc;
}

// --- opening and closing -----------------------------------------------------------------------

void LobbySkill::Start() {
    if (!SkillManager::tutorialPassed())
        if (engine::Transform* tut = transform().Find(kTutorial)) tut->gameObject().SetActive(true);
}

void LobbySkill::OnEnable() {
    engine::Log::Info("Skill Setup");
    // Comes before the boxes are filled, because UpdateSkillInfos reads the slot skills to mark a
    // box and set the icons.
    CheckSlots();
    UpdateSkillInfos();
    UpdateGachaLv();
    // -1 matches no slot, so SelectSkillSlot(1) gets past its early return for a slot that is
    // already active.
    _activeSlot = -1;
    SelectSkillSlot(1);
    // Read once per opening and kept. OnSpin charges this same number, so the player pays the
    // price shown even if the remote value changes meanwhile.
    _currentGachaPrice = ReadPrice();
    if (_txtSpinCost) _txtSpinCost->SetText("<sprite index=0>" + engine::FormatThousands(_currentGachaPrice));
    _adWatch = StartRoutine(WatchAdButton());
    ShowFreeSpin();
}

void LobbySkill::OnDisable() {
    // A draw in progress finishes at once: its copies are granted already, only the show is cut.
    if (_resultScreen) engine::Destroy(&_resultScreen->gameObject());
    if (_skillUpSummary) _skillUpSummary->gameObject().SetActive(false);
}

void LobbySkill::OnPressBack() {
    gameObject().SetActive(false);
    // Ends the ad polling, the slot growth and the wait for a tap; the next OnEnable starts the
    // polling afresh.
    StopAllRoutines();
    SkillManager::Save();
}

void LobbySkill::ShowFreeSpin() {
    const int remain = DailyRewardManager::skillFreeSpinRemain();
    if (_btnSpinFree) _btnSpinFree->gameObject().SetActive(remain > 0);
    if (_txtFreespinRemain) _txtFreespinRemain->SetText("FREE x" + std::to_string(remain));
}

// A slot that names a skill the player cannot use (gone from the collection, never owned, or
// without a template) goes back to the slot's default, so the lobby and the next battle agree.
void LobbySkill::CheckSlots() {
    for (int slot = 1; slot <= 2; ++slot) {
        const int id = PlayerInfo::GetSkillID_Slot(slot);
        const SkillInfo* info = SkillManager::GetSkillInfo(id);
        // info is null for an unknown id, so it has to be tested before count and skill() are
        // read.
        if (info && info->count > 0 && info->skill()) continue;
        const int fallback = DefaultSlotSkill(slot);
        engine::Log::Warning("[skill] slot {} holds skill {}, which is {}; back to skill {}", slot, id,
                             !info ? "not in the collection" : (info->count <= 0 ? "not owned" : "without a template"),
                             fallback);
        PlayerInfo::SetSkillID_Slot(slot, fallback);
    }
}

// --- the grid ------------------------------------------------------------------------------------

void LobbySkill::UpdateSkillInfos() {
    engine::Log::Info("UpdateSkillBoxs");
    // Boxes are made once, on the first call that finds the grid and the skill data. Later calls
    // only refresh them, which also keeps the handlers from being added twice.
    if (!_boxList.empty()) {
        UpdateAllSkillBoxInfo();
        return;
    }
    if (!_skillGrid || !SkillManager::skillData) return;
    std::vector<SkillInfo>& list = SkillManager::skillList();
    // The display order applies only while the collection has exactly as many skills as the table,
    // 24. With 23 or 25 the indexes would no longer fit, so the collection's own order is used.
    const bool ordered = list.size() == _skillDispOrder.size();
    for (std::size_t i = 0; i < list.size(); ++i) {
        UI_SkillBox& box = UI_SkillBox::Create(*_skillGrid, {220, 320});
        box.gameObject().SetName("skill_" + std::to_string(ordered ? _skillDispOrder[i] : static_cast<int>(i)));
        box.onSelected.Add([this](SkillInfo* info) { OnBoxSelected(info); });
        box.onEquipped.Add([this](SkillInfo* info) { OnBoxEquipped(info); });
        _boxList.emplace_back(&box);
    }
    const int slot1 = PlayerInfo::skill_slot1(), slot2 = PlayerInfo::skill_slot2();
    for (std::size_t i = 0; i < _boxList.size(); ++i) {
        // Table entries count from 1 and the list from 0: position 5 holds 19, so the sixth box
        // shows list[18].
        SkillInfo& info = list[ordered ? static_cast<std::size_t>(_skillDispOrder[i] - 1) : i];
        UI_SkillBox& box = *_boxList[i];
        box.SetCardInfo(&info);
        if (info.id == slot1) {
            box.Select(false);
            box.Equip(false);
            ShowDescription(&info);
            if (_slots[0]) _slots[0]->SetIcon(HudArt::Icon(SkillInfo::IconPath(info.id)));
        }
        // Not an else of the test above: one skill may sit in both slots, and then both icons need
        // it.
        if (info.id == slot2 && _slots[1]) _slots[1]->SetIcon(HudArt::Icon(SkillInfo::IconPath(info.id)));
    }
}

void LobbySkill::UpdateAllSkillBoxInfo() {
    engine::Log::Info("UpdateAllSkillBoxData");
    for (auto& box : _boxList)
        if (box && box->isInfoUpdated()) box->UpdateInfo();
}

// Searches by skill id and gives null when no box shows that skill, so callers must test the
// result.
UI_SkillBox* LobbySkill::BoxOf(int skillId) const {
    for (const auto& box : _boxList)
        if (box && box->info() && box->info()->id == skillId) return box.get();
    return nullptr;
}

void LobbySkill::ShowDescription(const SkillInfo* info) {
    if (_skillDescText && info) _skillDescText->SetText(Description(*info));
}

void LobbySkill::OnBoxSelected(SkillInfo* info) { ShowDescription(info); }

void LobbySkill::OnBoxEquipped(SkillInfo* info) {
    // _activeSlot is -1 for part of OnEnable, and _slots is indexed with the slot number less one,
    // so other values must stop here.
    if (!info || _activeSlot < 1 || _activeSlot > 2) return;
    engine::Log::Info("OnEquipped set skill {} lv {}", info->name, info->lv());
    PlayerInfo::SetSkillID_Slot(_activeSlot, info->id);
    if (auto& slot = _slots[static_cast<std::size_t>(_activeSlot - 1)])
        slot->SetIcon(HudArt::Icon(SkillInfo::IconPath(info->id)));
    SkillSound::Play(engine::sounds::kEquip, kEquipVolume);
}

// --- slots ---------------------------------------------------------------------------------------

void LobbySkill::SelectSkillSlot(int i) {
    if (i == _activeSlot || i < 1 || i > 2) return;
    // A growth still running for the other slot would scale it back up after it is shrunk below.
    if (_swapSlot.IsRunning()) StopRoutine(_swapSlot);
    _activeSlot = i;
    for (int j = 1; j <= 2; ++j) {
        UI_SkillIcon* icon = _slots[static_cast<std::size_t>(j - 1)].get();
        if (!icon) continue;
        if (j == i) {
            icon->transform().SetAsLastSibling();
            icon->SetColor(1, 1, 1, 1);
            icon->gameObject().SetActive(true);
        } else {
            icon->transform().SetLocalScale(engine::Vector3(kInactiveSlotScale, kInactiveSlotScale, 1));
            icon->SetColor(0.5f, 0.5f, 0.5f, 1);
        }
    }
    if (gameObject().activeInHierarchy()) _swapSlot = StartRoutine(SwapSlot(i));
    for (auto& box : _boxList)
        if (box) box->SetInteractable(true);
    const int slot1 = PlayerInfo::skill_slot1(), slot2 = PlayerInfo::skill_slot2();
    const int shown = i == 1 ? slot1 : slot2;
    if (i == 1 || slot2 != slot1) {
        if (UI_SkillBox* box = BoxOf(shown)) {
            box->Equip(false);
            box->Select(false);
            ShowDescription(box->info());
        }
    } else if (UI_SkillBox::activeEquipped) {
        // Both slots hold the same skill: its box keeps the marker for slot 2 too.
        UI_SkillBox::activeEquipped->Equip(false);
    }
}

engine::Routine LobbySkill::SwapSlot(int active) {
    UI_SkillIcon* icon = _slots[static_cast<std::size_t>(active - 1)].get();
    if (!icon) co_return;
    engine::Ref<UI_SkillIcon> ref = icon;
    // Each step moves from the current scale by a growing share t. With frames of 0.02 seconds t
    // runs 0.2, 0.4 and so on, taking 0.85 to 0.88, then 0.928, and to full size after about 0.1
    // seconds.
    for (float t = 0; ref && t < 1;) {
        t += kSlotGrowSpeed * engine::Time::deltaTime();
        ref->transform().SetLocalScale(
            engine::Lerp(ref->transform().localScale(), engine::Vector3(1), std::min(t, 1.0f)));
        co_await engine::NextFrame();
    }
    if (ref) ref->transform().SetLocalScale(engine::Vector3(1));
}

// --- draws ---------------------------------------------------------------------------------------

void LobbySkill::OnSpin(bool isFree) {
    // A free draw never reaches UseCoins; a paid one goes ahead only if UseCoins returns true.
    if (isFree || CoinManager::UseCoins(_currentGachaPrice, true)) Gacha();
}

void LobbySkill::OnSpinFree() {
    if (DailyRewardManager::skillFreeSpinRemain() <= 0) {
        ShowFreeSpin();
        return;
    }
    // Stays hidden until the use is counted; ShowFreeSpin brings it back if free draws are left.
    if (_btnSpinFree) _btnSpinFree->gameObject().SetActive(false);
    Gacha();
    DailyRewardManager::UseSkillFreeSpin();
    orvane::firebase::FirebaseEventManager::UseSkillSpin_FreeDaily();
    ShowFreeSpin();
}

void LobbySkill::OnSpinAd() {
    // The ad ends some time later, when the screen may be gone. The Ref lets the callback notice
    // that, where a raw this would dangle.
    engine::Ref<LobbySkill> self = this;
    orvane::adz::Adz::ShowRewaredAd([self](bool rewarded) {
        if (!rewarded || !self) return;
        self->Gacha();
        // With the screen closed the copies are still granted, and the polling is left to the next
        // OnEnable.
        if (self->gameObject().activeInHierarchy()) {
            if (self->_adWatch.IsRunning()) self->StopRoutine(self->_adWatch);
            self->_adWatch = self->StartRoutine(self->WatchAdButton());
        }
        orvane::firebase::FirebaseEventManager::UseSkillSpin_Ad();
    });
}

void LobbySkill::Gacha() {
    std::vector<SkillInfo*> drawn = SkillManager::Gacha10Skills();
    if (_resultScreen) engine::Destroy(&_resultScreen->gameObject());
    if (_resultParent && gameObject().activeInHierarchy()) {
        _resultScreen = &SkillGachaResultScreen::Create(*_resultParent);
        _resultScreen->ShowResult(drawn);
    }
    SkillManager::ClearLastGotSkillList();
    // One copy per card: a skill dealt three times in the ten gains three copies.
    for (SkillInfo* info : drawn)
        if (info) SkillManager::GotSkill(info->id, 1);
    SkillManager::LogGotSkillInfo();
    // Has to precede Save and UpdateGachaLv, or both would work with the level from before this
    // draw.
    SkillManager::UpdateGachaLevel();
    SkillManager::Save();
    UpdateGachaLv();
    if (_resultScreen) {
        // A wait left over from the previous draw would close the new result screen on its own
        // timing.
        if (_resultHandling.IsRunning()) StopRoutine(_resultHandling);
        _resultHandling = StartRoutine(HandleResult());
    } else {
        UpdateAllSkillBoxInfo();
    }
}

void LobbySkill::UpdateGachaLv() {
    if (!SkillManager::skillData) return;
    const int count = SkillManager::gachaCount(), next = SkillManager::gachaNextLevelUp();
    // A next value of 0 or less gives a full bar and avoids a division by zero; otherwise 2 of 5
    // fills 0.4. Without the casts, integer division would give 0 there.
    if (_gachaLvBar) _gachaLvBar->SetFillAmount(next > 0 ? static_cast<float>(count) / static_cast<float>(next) : 1.0f);
    if (_gachaLvText) _gachaLvText->SetText(std::to_string(SkillManager::gachaLv()));
    if (_gachaLvProgressText) _gachaLvProgressText->SetText(std::to_string(count) + "/" + std::to_string(next));
}

engine::Routine LobbySkill::WatchAdButton() {
    if (!_btnSpinAd) co_return;
    _btnSpinAd->SetInteractable(false);
    if (!orvane::adz::Adz::ready()) co_return;
    while (!orvane::adz::Adz::IsRewaredAdAvailable()) co_await engine::WaitRealtime(kAdCheckSeconds);
    // The button can be destroyed during the wait, so the test at the top does not cover this use.
    if (_btnSpinAd) _btnSpinAd->SetInteractable(true);
}

engine::Routine LobbySkill::HandleResult() {
    co_await engine::Wait(kResultTapDelay);
    co_await engine::WaitUntil([] { return engine::Input::GetPointerDown(); });
    co_await engine::Wait(kResultCloseDelay);
    if (_resultScreen) engine::Destroy(&_resultScreen->gameObject());
    _resultScreen = nullptr;
    if (_skillUpSummary) _skillUpSummary->gameObject().SetActive(true);
    // The boxes were left alone while the cards were up; those with changed info catch up now.
    UpdateAllSkillBoxInfo();
}

}  // namespace gameplay
