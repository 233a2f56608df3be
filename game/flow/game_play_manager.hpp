#pragma once
// The hand-over point between the menus and a battle. Its static fields hold what a battle needs
// before its scene exists (mode, fighter count, league, the opponents' looks and shown battle
// points, the switches: `setup`) and what battles count and pay over the run (`tally`). Nothing
// here is saved; every launch starts from the values below. The component lives beside the game
// manager and, on the loading scene's start-of-load event for "GamePlay", writes the fighters'
// colours into the battle settings.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "game/progress/so_game_play_setting.hpp"
#include "game/progress/stats.hpp"
#include "game/progress/skill_info.hpp"

namespace gameplay {

class GamePlayManager : public engine::Singleton<GamePlayManager> {
public:
    enum class PlayMode { Ranked = 0, FreePlay = 1 };

    // What the next (or current) battle is built from. The menus fill it before loading the
    // battle; the loading scene's panel, the battle controller and the arena read it.
    struct BattleSetup {
        bool isTutorial = false;
        int totalPlayers = 4;
        int playerCharacterID = 0;
        int aiCharacterID = 0;
        int aiBP = 0;
        std::vector<int> _aiEqms;  // -1 = no item
        bool canShield = false;
        bool canSkill = true;
        PlayMode play_mode = PlayMode::Ranked;
        int _currentFreePlayLeague = 1;
        bool hasAI = true;
        bool hasCountdown = true;
        bool hasWaitForOpps = true;
        std::vector<std::string> _aiNames;
        std::vector<int> _aiAvatar;
    };
    // What battles count and pay over the run: the battles started, the last battle's payout, the
    // rank protection and the god-mode battles left.
    struct BattleTally {
        int rankedPlayCount = 0;
        int freePlayCount = 0;
        int battleCoinsAmount = 0;
        // What the end of the current battle actually paid (a loss without protection pays nothing).
        int battleCoinsPaid = 0;
        int battlePointsAmount = 0;
        bool useRankProtection = false;
        int godmodeCount = 0;
    };
    static BattleSetup setup;
    static BattleTally tally;

    // Each field under its own name too, so a caller reads `GamePlayManager::isTutorial`.
    static bool& isTutorial;
    static int& totalPlayers;
    static int& playerCharacterID;
    static int& aiCharacterID;
    static int& aiBP;
    static std::vector<int>& _aiEqms;
    static bool& canShield;
    static bool& canSkill;
    static PlayMode& play_mode;
    static int& _currentFreePlayLeague;
    static bool& hasAI;
    static bool& hasCountdown;
    static bool& hasWaitForOpps;
    static std::vector<std::string>& _aiNames;
    static std::vector<int>& _aiAvatar;
    static int& rankedPlayCount;
    static int& freePlayCount;
    static int& battleCoinsAmount;
    static int& battleCoinsPaid;
    static int& battlePointsAmount;
    static bool& useRankProtection;
    static int& godmodeCount;

    // The battle settings asset whose colours are written before every battle.
    SO_GamePlaySetting* _gameplaySetting = &SO_GamePlaySetting::Shared();

    static int playerCharacterBP();
    static int play_league();

    static void SetRankedMode();
    static void SetFreePlayMode(int atLeague);
    static void SetGamePlay(PlayMode mode, int playerCount = 4, bool ai = true, bool tutorial = false);

    static void RandomAIEqm();
    static int GetAIEqmID(int ai_pid);
    static void RandomAINames();
    static std::string GetAIName(int id);
    static void RandomAIAvatar();
    static int GetAIAvatar(int aiID);

    static float GetAIResponse();
    static Stats GetAIStats();
    static SkillTemplate GetAISkill();
    static int GetAISkillLv();

    void OnSceneStartLoad(const std::string& scn);
    void SetUpGamePlay();

    // Every static back to its value at process start (tests).
    static void ResetState();

    static constexpr int kOpponentSlots = 3;
    static constexpr int kFirstAvatarID = 1001;
    static constexpr int kAvatarCount = 14;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

inline GamePlayManager::BattleSetup GamePlayManager::setup;
inline GamePlayManager::BattleTally GamePlayManager::tally;
inline bool& GamePlayManager::isTutorial = GamePlayManager::setup.isTutorial;
inline int& GamePlayManager::totalPlayers = GamePlayManager::setup.totalPlayers;
inline int& GamePlayManager::playerCharacterID = GamePlayManager::setup.playerCharacterID;
inline int& GamePlayManager::aiCharacterID = GamePlayManager::setup.aiCharacterID;
inline int& GamePlayManager::aiBP = GamePlayManager::setup.aiBP;
inline std::vector<int>& GamePlayManager::_aiEqms = GamePlayManager::setup._aiEqms;
inline bool& GamePlayManager::canShield = GamePlayManager::setup.canShield;
inline bool& GamePlayManager::canSkill = GamePlayManager::setup.canSkill;
inline GamePlayManager::PlayMode& GamePlayManager::play_mode = GamePlayManager::setup.play_mode;
inline int& GamePlayManager::_currentFreePlayLeague = GamePlayManager::setup._currentFreePlayLeague;
inline bool& GamePlayManager::hasAI = GamePlayManager::setup.hasAI;
inline bool& GamePlayManager::hasCountdown = GamePlayManager::setup.hasCountdown;
inline bool& GamePlayManager::hasWaitForOpps = GamePlayManager::setup.hasWaitForOpps;
inline std::vector<std::string>& GamePlayManager::_aiNames = GamePlayManager::setup._aiNames;
inline std::vector<int>& GamePlayManager::_aiAvatar = GamePlayManager::setup._aiAvatar;
inline int& GamePlayManager::rankedPlayCount = GamePlayManager::tally.rankedPlayCount;
inline int& GamePlayManager::freePlayCount = GamePlayManager::tally.freePlayCount;
inline int& GamePlayManager::battleCoinsAmount = GamePlayManager::tally.battleCoinsAmount;
inline int& GamePlayManager::battleCoinsPaid = GamePlayManager::tally.battleCoinsPaid;
inline int& GamePlayManager::battlePointsAmount = GamePlayManager::tally.battlePointsAmount;
inline bool& GamePlayManager::useRankProtection = GamePlayManager::tally.useRankProtection;
inline int& GamePlayManager::godmodeCount = GamePlayManager::tally.godmodeCount;

}  // namespace gameplay
