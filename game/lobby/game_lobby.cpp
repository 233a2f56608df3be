/*
 * Runs the lobby: a fighter on a stage, with screens opening over it. The stats, skill, shop and
 * free-play screens turn the touch control off, and their closing, seen by polling or through the
 * shop's event, leads to GoBack, which loads the profile into the fighter again and restores the
 * main view. Raise records the current state and announces it, and the daily reward reads that
 * state before popping up. Once Play sets _leaving, the screen buttons do nothing and the control
 * stays off.
 */
#include "game/lobby/game_lobby.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/fighter/cooldown.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_control.hpp"
#include "game/fighter/player_effect.hpp"
#include "game/fighter/player_equipment.hpp"
#include "game/flow/audio_manager.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/game_play_manager.hpp"
#include "game/hud/hud_names.hpp"
#include "game/hud/ui_cooldown_icon.hpp"
#include "game/hud/ui_player_hp_bar.hpp"
#include "game/hud/ui_skill_button.hpp"
#include "game/lobby/lobby_shop.hpp"
#include "game/lobby/ui_free_play_league_selection.hpp"
#include "game/lobby/ui_player_info_screen.hpp"
#include "game/ports/skill_port.hpp"
#include "game/progress/equipment.hpp"
#include "game/progress/player_info.hpp"
#include "game/progress/skill_info.hpp"
#include "game/progress/skill_manager.hpp"
#include "game/progress/stat_manager.hpp"
#include "game/skill/player_skill.hpp"
#include "game/widgets/setting_screen.hpp"

namespace gameplay {

namespace {
// How far the lobby fighter may wander before it is put back on the stage: the stage is walled,
// so only a glitch through a wall gets it this far.
constexpr float kStrayX = 12;
constexpr float kStrayBelow = -8;
constexpr float kStrayAbove = 30;

// Does nothing when the player, its skills or the slot's cooldown is absent, so callers need no
// checks.
void FinishCooldown(Player* player, int slot) {
    auto* skills = player ? dynamic_cast<PlayerSkill*>(player->playerSkill()) : nullptr;
    if (Cooldown* cd = skills ? skills->GetCooldown(slot) : nullptr) cd->FinishCooldown();
}

// A skill button checks its slot when it is switched on, so switching it off and on refreshes it.
void Refresh(const engine::Ref<UI_SkillButton>& button, Player* player) {
    if (!button) return;
    // Assigned before the switch, because the button's start-up routine looks for its own player
    // first.
    button->player = player;
    button->gameObject().SetActive(false);
    button->gameObject().SetActive(true);
}
}  // namespace

// Clears the shared instance and the event's listeners, as OnDestroy does for the current lobby.
void GameLobby::ResetState() {
    Instance = nullptr;
    event_StateChanged.Clear();
}

// A second lobby destroys itself and leaves the first in charge. Start and OnDestroy compare
// Instance too, so the duplicate neither sets up a fighter nor clears the first one's listeners.
void GameLobby::Awake() {
    if (Instance && Instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    HideScreen(_statsUpgradeScreen.get());
    HideScreen(_skillSetupScreen.get());
    if (_shopScreen) HideScreen(&_shopScreen->gameObject());
    if (!_uiSkillCooldown) _uiSkillCooldown = engine::GameObject::FindObjectOfType<UI_CooldownIcon>(true);
}

void GameLobby::Start() {
    if (Instance != this) return;
    if (_player) {
        // Taken before play begins, since KeepFighterOnStage later returns a strayed fighter to
        // this point.
        _spawnPoint = _player->transform().position();
        SetPlayer(_player.get(), 0);
        _player->Play();
    } else {
        engine::Log::Error("[lobby] the lobby has no fighter");
    }

    if (GameManager::isTutorial()) {
        if (_dailyRewardPopup) _dailyRewardPopup->SetActive(false);
    } else {
        // The handle is kept so that GoBack can cancel this wait and begin a new one.
        _daily = StartRoutine(DelayedDailyCoinRewards());
        // A player back from a free-play battle lands on the picker.
        if (GamePlayManager::play_mode == GamePlayManager::PlayMode::FreePlay) OnPressFreePlay();
    }

    if (!_settingScreen) _settingScreen = engine::GameObject::FindObjectOfType<SettingScreen>(true);
    if (_shopScreen) {
        // Remembers which shop the token belongs to, so OnDestroy unsubscribes from that same shop
        // even if _shopScreen has changed.
        _subscribedShop = _shopScreen;
        _shopToken = _shopScreen->OnClose.Add([this] { OnShopClosed(); });
    }
    if (AudioManager::Instance) AudioManager::Instance->PlayLobbyBGM(kMusicVolume);
    if (_tabs)
        if (auto* rt = _tabs->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({kTabsX, kTabsY});
    if (_iconGodMode) _iconGodMode->SetActive(GamePlayManager::godmodeCount > 0);
}

void GameLobby::Update() {
    if (ui_playerHPBar) ui_playerHPBar->UpdateBar();
    KeepFighterOnStage();
}

void GameLobby::OnDestroy() {
    if (_subscribedShop) _subscribedShop->OnClose.Remove(_shopToken);
    // A token of 0 means there is no subscription to the profile screen.
    if (_playerInfoScreen && _profileToken) _playerInfoScreen->onClosed.Remove(_profileToken);
    if (Instance == this) {
        Instance = nullptr;
        event_StateChanged.Clear();
    }
}

// --- screens ----------------------------------------------------------------------------------

void GameLobby::OnPressPlay() {
    if (_leaving) return;
    if (!GameManager::Instance) {
        engine::Log::Warning("[lobby] no game manager: Play does nothing");
        return;
    }
    // Set only after the manager is found, so a press that fails leaves the lobby usable. From
    // here a second press returns early.
    _leaving = true;
    EnableControl(false);
    GameManager::Instance->GoToRankedMode();
    Raise(State::Play);
}

void GameLobby::OnPressFreePlay() {
    if (_leaving) return;
    if (!_freeplaySelection) {
        engine::Log::Warning("[lobby] no free-play picker in the lobby");
        return;
    }
    EnableControl(false);
    // Must be on before WatchScreen: the watcher treats an inactive screen as closed and would go
    // straight to GoBack.
    _freeplaySelection->gameObject().SetActive(true);
    WatchScreen(&_freeplaySelection->gameObject());
    // The picker shares the Play state; being other than Lobby, it also holds back the daily
    // reward.
    Raise(State::Play);
}

void GameLobby::OnPressStats() {
    if (_leaving || !_statsUpgradeScreen) return;
    _statsUpgradeScreen->SetActive(true);
    WatchScreen(_statsUpgradeScreen.get());
    ShowTopPanel(false);
    ShowTabs(false);
    ShowSetting(false);
    Raise(State::Stats);
}

void GameLobby::OnPressSkill() {
    if (_leaving || !_skillSetupScreen) return;
    _skillSetupScreen->SetActive(true);
    WatchScreen(_skillSetupScreen.get());
    ShowTopPanel(false);
    ShowTabs(false);
    ShowSetting(false);
    // The screen swaps the slots' skills: the player comes back to skills ready to try.
    FinishCooldown(player(), 1);
    FinishCooldown(player(), 2);
    Raise(State::Skill);
}

// There is no watcher here. The way back is the OnClose handler added in Start, so the control has
// to be turned off by hand, which WatchScreen does for the other screens.
void GameLobby::OnPressShop() {
    if (_leaving || !_shopScreen) return;
    _shopScreen->Show();
    ShowTopPanel(false);
    ShowTabs(false);
    ShowSetting(false);
    // Slot 0 is the worn item's skill, and the shop may change that item.
    FinishCooldown(player(), 0);
    EnableControl(false);
    Raise(State::Shop);
}

// The profile opens without a state change or a watcher, so closing it does not run GoBack. The
// token check keeps a single handler however often the avatar is pressed, and that handler removes
// itself on the first close.
void GameLobby::OnPressAvatar() {
    if (_leaving || !_playerInfoScreen) return;
    if (!_profileToken) {
        engine::Ref<GameLobby> self = this;
        _profileToken = _playerInfoScreen->onClosed.Add([self] {
            if (!self || !self->_playerInfoScreen) return;
            self->_playerInfoScreen->onClosed.Remove(self->_profileToken);
            self->_profileToken = 0;
        });
    }
    _playerInfoScreen->Show();
}

void GameLobby::OnPressLoginBonus() {
    if (_leaving || !_loginBonus) return;
    _loginBonus->SetActive(true);
}

void GameLobby::OnShopClosed() { GoBack(); }

// Only one screen is watched at a time. Without stopping the old watcher, the closing of an
// earlier screen would run GoBack while the new one is still open.
void GameLobby::WatchScreen(engine::GameObject* screen) {
    if (_watch.IsRunning()) StopRoutine(_watch);
    _watch = StartRoutine(WaitForScreenClosed(engine::Ref<engine::GameObject>(screen)));
}

// A screen whose reference has become empty counts as closed too, so the lobby does not stay
// locked.
engine::Routine GameLobby::WaitForScreenClosed(engine::Ref<engine::GameObject> screen) {
    EnableControl(false);
    // Real time: a screen that pauses the game while it is open must still be seen closing.
    while (screen && screen->activeSelf()) co_await engine::WaitRealtime(kScreenPollSeconds);
    GoBack();
}

// The fighter is brought up to date before control returns, and the state is raised last, so
// listeners find the main view already restored.
void GameLobby::GoBack() {
    UpdatedPlayerStats();
    UpdatePlayerSkills();
    UpdatePlayerEqm();
    UpdatePlayerColor();  // the shop may have applied a new colour
    EnableControl(true);
    ShowTopPanel(true);
    ShowTabs(true);
    ShowSetting(true);
    if (!GameManager::isTutorial()) {
        // Cancelling the pending wait leaves one check, timed from the latest return, instead of
        // one for each screen visited.
        if (_daily.IsRunning()) StopRoutine(_daily);
        _daily = StartRoutine(DelayedDailyCoinRewards());
    }
    Raise(State::Lobby);
}

engine::Routine GameLobby::DelayedDailyCoinRewards() {
    co_await engine::Wait(kDailyRewardDelay);
    CheckDailyCoinRewards();
}

void GameLobby::CheckDailyCoinRewards() {
    // Not over an open screen: the way back to the main view asks again.
    if (_state != State::Lobby || _leaving) return;
    if (_dailyRewardPopup) _dailyRewardPopup->SetActive(true);
}

void GameLobby::ShowTopPanel(bool show) {
    if (_topPanel) _topPanel->SetActive(show);
}
void GameLobby::ShowTabs(bool show) {
    if (_tabs) _tabs->SetActive(show);
    // The fighter's skill buttons go with the tabs: they would show through the screens' panels.
    if (_skillButtons) _skillButtons->SetActive(show);
    // The button is left alone when there is no login bonus for it to open.
    if (_loginBonusButton && _loginBonus) _loginBonusButton->SetActive(show);
}
void GameLobby::ShowSetting(bool show) {
    if (_settingScreen) _settingScreen->gameObject().SetActive(show);
}

void GameLobby::HideScreen(engine::GameObject* screen) {
    if (screen) screen->SetActive(false);
}

void GameLobby::Raise(State state) {
    // Stored before the event, so a listener that leads back into the lobby meets the new state.
    _state = state;
    event_StateChanged.Raise(state);
}

void GameLobby::EnableControl(bool on) {
    // _leaving overrides the request: a GoBack that arrives after Play cannot hand the control
    // back.
    if (_playerControl) _playerControl->gameObject().SetActive(on && !_leaving);
}

// --- the fighter --------------------------------------------------------------------------------

void GameLobby::SetPlayer(Player* player, int pID) {
    if (!player) return;
    // Set first, because the Update calls at the end work on _player and not on the argument.
    _player = player;
    player->setPlayerID(pID);
    player->Init("Player", 3);

    // Only player 0 gets the touch control, the worn item and the name bar. An existing control or
    // bar is reused and pointed at the new fighter, so a repeated call makes no duplicates.
    if (pID == 0) {
        if (!_playerControl) {
            engine::GameObject* controlObj = engine::Instantiate(PF_PlayerControl);
            _playerControl = controlObj ? controlObj->GetComponent<PlayerControl>() : nullptr;
            if (!_playerControl) {
                engine::Log::Error("[lobby] the touch control template \"{}\" makes no control", PF_PlayerControl);
                // A copy that lacks the component is removed, or it would stay in the scene with
                // nothing referring to it.
                if (controlObj) engine::Destroy(controlObj);
            }
        }
        if (_playerControl) _playerControl->Init(player, false, true);
        if (auto* equipment = player->playerEquipment()) equipment->SetEqm(PlayerInfo::eqm_head_id());
        if (!ui_playerHPBar) {
            engine::Transform* parent = _hpBarContainer ? &_hpBarContainer->transform() : nullptr;
            engine::GameObject* barObj = engine::Instantiate(HudPaths::kHPBar, parent);
            ui_playerHPBar = barObj ? barObj->GetComponent<UI_PlayerHPBar>() : nullptr;
        }
        if (ui_playerHPBar) {
            // Only the name over the fighter: no damage is taken here, and the stage fills the screen.
            ui_playerHPBar->Offset = kFollowBarOffset;
            ui_playerHPBar->SetPlayer(player, kYouName);
            ui_playerHPBar->SetShowHPBar(false);
            ui_playerHPBar->SetShowOffScreenMark(false);
            ui_playerHPBar->SetShowName(true);
        }
    }
    UpdatedPlayerStats();
    UpdatePlayerSkills();
    UpdatePlayerEqm();
    UpdatePlayerColor();
}

void GameLobby::UpdatePlayerColor() {
    if (!_player) return;
    const Color& c = PlayerInfo::color;
    _player->SetColor(c, true);
    if (auto* effect = _player->playerEffect()) effect->SetColor(c);
    // The bar takes the colour with full opacity, whatever the fourth component of the profile's
    // colour.
    if (ui_playerHPBar) ui_playerHPBar->SetColor(engine::Color(c.x, c.y, c.z, 1));
}

void GameLobby::UpdatedPlayerStats() {
    if (_player) _player->SetStats(StatManager::GetPlayerStat());
}

void GameLobby::UpdatePlayerSkills() {
    if (!_player) return;
    // Slots 1 and 2 come from the profile; slot 0 belongs to the worn item and is handled in
    // UpdatePlayerEqm.
    for (int slot = 1; slot <= 2; ++slot) {
        const int id = slot == 1 ? PlayerInfo::skill_slot1() : PlayerInfo::skill_slot2();
        // A negative id means no skill is chosen. The fighter's slot is not written, and the
        // button hides itself when it finds -1 in the profile.
        if (id < 0) continue;
        const SkillInfo* info = SkillManager::GetSkillInfo(id);
        const SkillTemplate skill = SkillManager::GetSkillByID(id);
        // Both lookups must succeed: one gives the level, the other the skill itself. A failure
        // skips this slot only.
        if (!info || !skill) {
            engine::Log::Warning("[lobby] slot {} holds skill {}, which is not in the collection", slot, id);
            continue;
        }
        if (const auto& setSkillSlot = SkillPort::Current().setSkillSlot) setSkillSlot(*_player, slot, skill, info->lv());
    }
    // Refreshed after the slots are written, because the buttons read the skill, cooldown and
    // level back from the fighter.
    Refresh(_skillButton1, player());
    Refresh(_skillButton2, player());
}

void GameLobby::UpdatePlayerEqm() {
    // Hidden first and shown again only by the Refresh at the end, so every early return leaves
    // the item's button off.
    if (_skillButton0) _skillButton0->gameObject().SetActive(false);
    if (!_player) return;
    PlayerEquipment* equipment = _player->playerEquipment();
    if (!equipment) return;
    // A screen may have changed the item worn in the profile: the fighter follows it.
    const int worn = PlayerInfo::eqm_head_id();
    // With nothing on and 5 in the profile, item 5 is put on; with 5 on and 7 in the profile, it
    // is swapped; with 5 on and 0 in the profile, it is taken off. Matching ids change nothing.
    if (!equipment->head && worn > 0)
        equipment->SetEqm(worn);
    else if (equipment->head && equipment->head->id != worn)
        worn > 0 ? equipment->SetEqm(worn) : equipment->RemoveEqm(Equipment::Parts::Head);
    const auto& setSkillSlot = SkillPort::Current().setSkillSlot;
    // Checked after the change above, so this also catches an item that was just removed or could
    // not be put on.
    if (!equipment->head) {
        // The item's skill leaves with the item.
        if (setSkillSlot) setSkillSlot(*_player, 0, SkillTemplate{}, 0);
        return;
    }
    const Equipment& head = *equipment->head;
    engine::Log::Info("update eqm {} {}", head.id, head.eqm_name);
    if (setSkillSlot && head.skill()) setSkillSlot(*_player, 0, head.skill(), head.skillLevel);
    Refresh(_skillButton0, player());
}

void GameLobby::KeepFighterOnStage() {
    Player* p = player();
    if (!p) return;
    const engine::Vector3 at = p->transform().position();
    // The limits themselves count as outside: x of 11.9 is left alone, while 12 or -12 sends the
    // fighter back, as does a height of -8 or 30.
    if (std::fabs(at.x) < kStrayX && at.y > kStrayBelow && at.y < kStrayAbove) return;
    engine::Log::Info("[lobby] the fighter left the stage at ({:.1f}, {:.1f}); back to the start", at.x, at.y);
    if (auto* body = p->rb()) {
        // Speed is cleared along with the move, or a falling fighter would arrive at the start
        // still carrying its fall.
        body->SetVelocity(engine::Vector3(0));
        body->SetPosition(_spawnPoint);
    } else {
        p->transform().SetPosition(_spawnPoint);
    }
}

}  // namespace gameplay
