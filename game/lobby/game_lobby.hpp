#pragma once
// The lobby's controller: it opens and closes the lobby's screens (stats, skill, shop, profile,
// free-play picker), keeps the lobby fighter in step with the saved profile (stats, skill slots,
// head item, colour), offers the daily reward popup, and says which screen is open through
// event_StateChanged, which the tutorial guide and the shop's notice follow.
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class GameObject;
}

namespace gameplay {

class LobbyShop;
class Player;
class PlayerControl;
class SettingScreen;
class SO_GamePlaySetting;
class UI_CooldownIcon;
class UI_FreePlayLeagueSelection;
class UI_PlayerHPBar;
class UI_PlayerInfoScreen;
class UI_SkillButton;

class GameLobby : public engine::Component {
public:
    enum class State { Lobby = 0, Stats = 1, Skill = 2, Shop = 3, Play = 4 };

    static inline GameLobby* Instance = nullptr;
    static inline engine::Event<State> event_StateChanged;

    static constexpr const char* kYouName = "YOU";
    static constexpr float kScreenPollSeconds = 0.15f;
    static constexpr float kDailyRewardDelay = 1.0f;
    static constexpr float kMusicVolume = 0.2f;
    // The "YOU" over the fighter sits just above its head (the battle's bar clears a health bar).
    static inline const engine::Vector3 kFollowBarOffset{0, 1.7f, 0};

    SO_GamePlaySetting* gameplaySetting = nullptr;
    engine::Ref<engine::GameObject> _topPanel;
    engine::Ref<engine::GameObject> _tabs;
    engine::Ref<engine::GameObject> _skillButtons;
    engine::Ref<engine::GameObject> _loginBonusButton;  // the calendar, shown only with a login bonus
    engine::Ref<Player> _player;
    engine::Ref<engine::GameObject> _character;
    engine::Ref<engine::GameObject> _statsUpgradeScreen;
    engine::Ref<engine::GameObject> _skillSetupScreen;
    engine::Ref<LobbyShop> _shopScreen;
    engine::Ref<UI_PlayerInfoScreen> _playerInfoScreen;
    engine::Ref<UI_PlayerHPBar> ui_playerHPBar;
    engine::Ref<engine::GameObject> _dailyRewardPopup;
    engine::Ref<engine::GameObject> _loginBonus;
    engine::Ref<UI_SkillButton> _skillButton0;
    engine::Ref<UI_SkillButton> _skillButton1;
    engine::Ref<UI_SkillButton> _skillButton2;
    engine::Ref<UI_FreePlayLeagueSelection> _freeplaySelection;
    engine::Ref<engine::GameObject> _iconGodMode;
    const char* PF_PlayerControl = "Prefabs/PlayerControl";
    engine::Ref<PlayerControl> _playerControl;
    engine::Ref<UI_CooldownIcon> _uiSkillCooldown;
    engine::Ref<SettingScreen> _settingScreen;
    // Where the HP-bar template puts the follow bar (the interface's bar layer).
    engine::Ref<engine::GameObject> _hpBarContainer;

    // The tabs' anchored position once the lobby starts.
    static constexpr float kTabsX = 0;
    static constexpr float kTabsY = 280;

    void OnPressPlay();
    void OnPressFreePlay();
    void OnPressStats();
    void OnPressSkill();
    void OnPressShop();
    void OnPressAvatar();
    // The login bonus (the calendar button): shown at once; it closes itself when nothing is due.
    void OnPressLoginBonus();
    void GoBack();

    void ShowTopPanel(bool show);
    void ShowTabs(bool show);
    void ShowSetting(bool show);

    void SetPlayer(Player* player, int pID);
    void UpdatedPlayerStats();
    void UpdatePlayerSkills();
    void UpdatePlayerEqm();
    // The stored colour on the fighter, its effects and the name over it.
    void UpdatePlayerColor();
    void CheckDailyCoinRewards();

    Player* player() const { return _player.get(); }
    State state() const { return _state; }
    PlayerControl* playerControl() const { return _playerControl.get(); }
    // Whether a battle was asked for: every later tap on Play or a league is ignored.
    bool isLeaving() const { return _leaving; }

    // Every static back to process start (tests).
    static void ResetState();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine WaitForScreenClosed(engine::Ref<engine::GameObject> screen);
    engine::Routine DelayedDailyCoinRewards();
    void Raise(State state);
    void EnableControl(bool on);
    void WatchScreen(engine::GameObject* screen);
    void HideScreen(engine::GameObject* screen);
    void KeepFighterOnStage();
    void OnShopClosed();

    State _state = State::Lobby;
    engine::Vector3 _spawnPoint{0};
    bool _leaving = false;
    engine::RoutineHandle _watch;
    engine::RoutineHandle _daily;
    engine::Event<>::Token _shopToken = 0;
    engine::Event<>::Token _profileToken = 0;
    engine::Ref<LobbyShop> _subscribedShop;
};

}  // namespace gameplay
