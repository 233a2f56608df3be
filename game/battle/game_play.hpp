#pragma once
// The battle controller, one per "GamePlay" scene. It creates the fighters from the battle
// parameters, places them on the stage, gives each its stats, colour, skills, head item, control
// and status widgets, runs the countdown and releases them; then, once per frame after the other
// updates, it takes lives from fighters that left the arena, respawns or removes them, decides the
// winner, and at the end computes the rank points and coins and hands over to the result screens.
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "game/battle/battle_hooks.hpp"
#include "game/progress/skill_info.hpp"
#include "game/fighter/battle_link.hpp"
#include "game/progress/color.hpp"
#include "game/progress/so_game_play_setting.hpp"
#include "game/stage/stage_battle.hpp"

namespace engine {
class GameObject;
}

namespace gameplay {

class IBattleUI;
class Player;
class PlayerControl;

class GamePlay : public engine::Component, public IBattle, public IStageBattle {
public:
    static inline GamePlay* Instance = nullptr;
    static inline engine::Event<> event_GameOver;
    static inline engine::Event<> event_BattleStart;
    static inline engine::Event<> event_OnRankingScreen;

    SO_GamePlaySetting* gamePlaySetting = &SO_GamePlaySetting::Shared();
    float m_StageLimitX = 20;
    float m_StageLimitTop = 22;
    float m_StageLimitBottom = -15;
    // Templates by resource path.
    std::string PF_Player = "Prefabs/Player";
    std::string PF_PlayerControl = "Prefabs/PlayerControl";
    std::string eff_dead = "Effects/eff_dead";
    std::string eff_finalBlow = "Effects/eff_finalBlow";
    std::string eff_levelComplete = "Effects/eff_levelComplete";
    int retryAmount = 1;

    // The sky's exposure during the final blow, and how long (real seconds) the slow motion lasts.
    static constexpr float kFinalBlowExposure = 0.1f;
    static constexpr float kFinalBlowTimeScale = 0.015f;
    static constexpr float kFinalBlowSeconds = 0.6f;
    static constexpr float kCountdownSeconds = 3.5f;
    static constexpr float kPreStartSeconds = 1.0f;
    static constexpr float kRespawnSeconds = 2.0f;
    static constexpr float kRetryScreenDelay = 1.5f;
    static constexpr float kSkillTutorialDelay = 3.0f;
    static constexpr float kTutorialNextBattleDelay = 2.0f;
    static constexpr float kGodModeSeconds = 30.0f;
    static constexpr const char* kTutorName = "Tutor";

    // --- queries --------------------------------------------------------------------------------
    static bool isTutorial();
    // The fighter at position `id` of the list (position 0 is the player); null out of range.
    Player* GetPlayer(int id) const override;
    Player* YouPlayer() const { return GetPlayer(0); }
    int playerCount() const override { return static_cast<int>(_playerList.size()); }
    bool isPlay() const override { return _isPlay; }
    bool isIntroStart() const { return _isIntroStart; }
    // The fighters are created and set up (the skill buttons wait for this).
    bool ready() const { return _ready; }
    bool isGameOver() const override { return _isGameOver; }
    bool isPlayerWin() const { return _isPlayerWin; }
    int killCount() const { return _killCount; }
    int killTarget() const { return _killTarget; }
    float playTime() const { return _playtime; }
    IBattleUI* ui() const { return _gameplayUI.get(); }
    PlayerControl* playerControl() const { return _playerControl.get(); }
    const std::vector<AIHandle>& aiControls() const { return _aiControls; }
    // Whether the slow motion of a final blow is running.
    bool isFinalBlowRunning() const { return _finalBlow.IsRunning(); }

    bool CheckOutOfStage(const engine::Vector3& position) const override;
    Player* GetClosedTarget(Player* myPlayer) const;
    Player* GetRandomTarget(Player* excludePlayer) override;
    StageSettings stageSettings() const override;

    // Bonus lines of the battle-end display: only for a won battle.
    int bonusCoins_playtime() const;
    int bonusCoins_combo() const;

    // --- set-up and start -----------------------------------------------------------------------
    void InitStage() {}
    void Init();
    void CreateAllPlayers();
    void SetPlayer(Player& player, int positionIndex);
    void SetAI(Player& aiPlayer, int positionIndex, const std::string& name);
    void PreStartBattle();
    void StartBattle();
    void OnBattleStart();
    engine::Routine DoDelayActive(engine::Ref<engine::GameObject> obj, float delayTime);

    // --- rules, end and hand-over -----------------------------------------------------------------
    void CheckGameCondition();
    bool FinalBlow() override;
    void OnGameOver();
    int CalculateBP();
    bool RetryBattle(bool withGod);
    void ShowSummary();
    void FreePlayEnd();
    void NextBattle();
    void NextToLobby();
    void ShowAd(std::function<void()> onEnd);
    void ShowSkillTutorial();

    void debug_win();
    void debug_lose();

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine SceneStart();
    engine::Routine DelayPreStart();
    engine::Routine Countdown();
    engine::Routine WaitAndRespawn(engine::Ref<Player> player);
    engine::Routine DelayRetryScreen();
    engine::Routine DelaySkillTutorial();
    engine::Routine ShowFinalBlow();
    engine::Routine DelayTutorialNextBattle();

    bool IsOut(Player& player);
    void OnPlayerOut(Player& p1);
    void OnAIOut(Player& ai);
    void RespawnPlayer(Player& player);
    void ShowKnockOutEffect(Player& player, const engine::Vector3& at);
    // The fighter's knock-out burst, made hidden the first time (at the fighter's creation, so
    // that no knock-out builds one mid-battle).
    engine::GameObject* KnockOutEffect(Player& player);
    // The fighter with this id among those still in the battle.
    Player* FindPlayerByID(int id) const;
    void PlaceAtStart(Player& player, int positionIndex);
    void SetSkillSlot(Player& player, int slot, const SkillTemplate& skill, int lv);
    void ColorFighter(Player& player, const Color& color);
    void ShowRetryOrEnd();
    static void Place(Player& player, const engine::Vector3& position);
    static void FaceArenaCentre(Player& player, const engine::Vector3& position);

    int _playerCount = 0;
    int _killTarget = 0;
    int _killCount = 0;
    bool _ready = false;
    bool _isIntroStart = false;
    bool _isPlay = false;
    engine::Ref<IBattleUI> _gameplayUI;
    engine::Ref<PlayerControl> _playerControl;
    std::vector<AIHandle> _aiControls;
    std::vector<engine::Ref<Player>> _playerList;
    bool _isGameOver = false;
    bool _isPlayerWin = false;
    float _playtime = 0;
    std::map<int, engine::Ref<engine::GameObject>> _deadEffects;
    engine::RoutineHandle _finalBlow;
    float _savedExposure = 1;
};

}  // namespace gameplay
