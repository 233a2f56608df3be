#pragma once
// The hand-over point between the menus and a battle. Its static fields hold what a battle needs
// before its scene exists: mode, fighter count, league, the opponents' looks and shown battle
// points, the switches, and afterwards the payout. Nothing here is saved; every launch starts from
// the values below. The component lives beside the game manager and, on the loading scene's
// start-of-load event for "GamePlay", writes the fighters' colours into the battle settings.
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

    static inline bool isTutorial = false;
    static inline int totalPlayers = 4;
    static inline int playerCharacterID = 0;
    static inline int aiCharacterID = 0;
    static inline int aiBP = 0;
    static inline std::vector<int> _aiEqms;  // -1 = no item
    static inline bool canShield = false;
    static inline bool canSkill = true;
    static inline PlayMode play_mode = PlayMode::Ranked;
    static inline int rankedPlayCount = 0;
    static inline int freePlayCount = 0;
    static inline int _currentFreePlayLeague = 1;
    static inline int battleCoinsAmount = 0;
    // What the end of the current battle actually paid (a loss without protection pays nothing).
    static inline int battleCoinsPaid = 0;
    static inline int battlePointsAmount = 0;
    static inline bool useRankProtection = false;
    static inline int godmodeCount = 0;
    static inline bool hasAI = true;
    static inline bool hasCountdown = true;
    static inline bool hasWaitForOpps = true;
    static inline std::vector<std::string> _aiNames;
    static inline std::vector<int> _aiAvatar;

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

}  // namespace gameplay
