/*
 * Prepares battles in static state that outlives the scenes. SetRankedMode, SetFreePlayMode or
 * SetGamePlay writes the mode, the fighter count and the opponents' draws; the GetAI methods then
 * answer by player id or by the league play_league picks. When the Loading scene announces the
 * battle, SetUpGamePlay adds the colours, which depend on the fighter count set earlier.
 */
#include "game/flow/game_play_manager.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "game/flow/game_scene_manager.hpp"
#include "game/flow/service_links.hpp"
#include "game/progress/equipment.hpp"
#include "game/progress/player_color_manager.hpp"
#include "game/progress/player_info.hpp"
#include "game/progress/rank_manager.hpp"
#include "game/progress/skill_manager.hpp"
#include "game/progress/stat_manager.hpp"

namespace gameplay {

int GamePlayManager::playerCharacterBP() { return RankManager::youRankPoints; }

int GamePlayManager::play_league() {
    return play_mode == PlayMode::FreePlay ? _currentFreePlayLeague : RankManager::league();
}

// isTutorial is read here, not set, so the caller has to decide it beforehand.
void GamePlayManager::SetRankedMode() {
    play_mode = PlayMode::Ranked;
    totalPlayers = isTutorial ? 2 : 4;
    playerCharacterID = 0;
    battleCoinsAmount = 0;
    battleCoinsPaid = 0;
    battlePointsAmount = 0;
    canShield = false;
    canSkill = true;
    useRankProtection = false;
    aiCharacterID = 0;
    aiBP = StatManager::GetAIBP();
    RandomAIEqm();
    RandomAIAvatar();
    // Ranked battles keep the names already drawn, so the same rivals come back battle after battle.
}

void GamePlayManager::SetFreePlayMode(int atLeague) {
    play_mode = PlayMode::FreePlay;
    _currentFreePlayLeague = atLeague;
    totalPlayers = 4;
    playerCharacterID = 0;
    canShield = false;
    canSkill = true;
    battleCoinsAmount = 0;
    battleCoinsPaid = 0;
    battlePointsAmount = 0;
    useRankProtection = false;
    aiCharacterID = 0;
    aiBP = StatManager::GetAIBP(atLeague);
    RandomAINames();
    RandomAIEqm();
    RandomAIAvatar();
}

void GamePlayManager::SetGamePlay(PlayMode mode, int playerCount, bool ai, bool tutorial) {
    play_mode = mode;
    totalPlayers = playerCount;
    isTutorial = tutorial;
    playerCharacterID = 0;
    hasAI = ai;
    aiCharacterID = 0;
    canShield = false;
    canSkill = true;
    // Free play takes the league left by the last SetFreePlayMode, or the initial 1 if there was
    // none; no league is passed to this method.
    aiBP = mode == PlayMode::FreePlay ? StatManager::GetAIBP(_currentFreePlayLeague) : StatManager::GetAIBP();
    RandomAINames();
    RandomAIEqm();
    RandomAIAvatar();
}

// Uses totalPlayers, so the setup methods set the count before they call it.
void GamePlayManager::RandomAIEqm() { _aiEqms = Equipment::RandomAIEqm(totalPlayers); }

int GamePlayManager::GetAIEqmID(int ai_pid) {
    if (_aiEqms.empty()) RandomAIEqm();
    // Ids start at 1, so id 1 reads index 0. The same -1 also marks a fighter without an item.
    if (ai_pid < 1 || ai_pid > static_cast<int>(_aiEqms.size())) return -1;  // a fighter the battle does not have
    return _aiEqms[static_cast<std::size_t>(ai_pid - 1)];
}

// Asks for 3 names whatever the fighter count, so a two-fighter battle leaves some unused.
void GamePlayManager::RandomAINames() { _aiNames = links::RandomNames(kOpponentSlots); }

std::string GamePlayManager::GetAIName(int id) {
    if (_aiNames.empty()) RandomAINames();
    if (id < 1 || id > static_cast<int>(_aiNames.size())) {
        engine::Log::Warning("[gameplay] no opponent name for player id {}", id);
        return {};
    }
    return _aiNames[static_cast<std::size_t>(id - 1)];
}

void GamePlayManager::RandomAIAvatar() {
    if (_aiAvatar.empty()) _aiAvatar.resize(kOpponentSlots);
    // The slots are drawn independently, so two opponents can share an avatar. A draw of 1 gives
    // 1001, the kFirstAvatarID that GetAIAvatar falls back to.
    for (int& a : _aiAvatar) a = 1000 + engine::Random::Range(1, kAvatarCount + 1);
}

int GamePlayManager::GetAIAvatar(int aiID) {
    if (_aiAvatar.empty()) RandomAIAvatar();
    if (aiID < 1 || aiID > static_cast<int>(_aiAvatar.size())) {
        engine::Log::Warning("[gameplay] no opponent avatar for player id {}", aiID);
        return kFirstAvatarID;
    }
    return _aiAvatar[static_cast<std::size_t>(aiID - 1)];
}

float GamePlayManager::GetAIResponse() { return isTutorial ? 5.0f : StatManager::GetAIResponse(play_league()); }

Stats GamePlayManager::GetAIStats() { return StatManager::GetAIStats(play_league()); }

SkillTemplate GamePlayManager::GetAISkill() { return SkillManager::GetAISkill(play_league()); }

int GamePlayManager::GetAISkillLv() {
    const int league = play_league();
    // Below league 5 the upper bound follows the league: league 3 calls Range(1, 4). From league 5
    // up the bounds stay at 5 and 11.
    return league < 5 ? engine::Random::Range(1, league + 1) : engine::Random::Range(5, 11);
}

void GamePlayManager::Awake() {
    if (!ClaimInstance()) return;
    engine::DontDestroyOnLoad(gameObject());
}

void GamePlayManager::OnEnable() {
    if (Instance != this) return;  // a second copy on its way out
    GameSceneManager::onSceneStartLoad.Add(this, &GamePlayManager::OnSceneStartLoad);
}

void GamePlayManager::OnDisable() { GameSceneManager::onSceneStartLoad.Remove(this, &GamePlayManager::OnSceneStartLoad); }

void GamePlayManager::OnSceneStartLoad(const std::string& scn) {
    engine::Log::Info("gp manager {}", scn);
    if (scn == GameSceneManager::SceneName::gamePlay) SetUpGamePlay();
}

void GamePlayManager::SetUpGamePlay() {
    engine::Log::Info("SetUpGamePlay");
    PlayerColorManager* colors = PlayerColorManager::instance;
    if (!colors || !_gameplaySetting) {
        engine::Log::Warning("[gameplay] no colour palette or battle settings; the fighters keep their colours");
        return;
    }
    const int colorID = PlayerInfo::colorID();
    _gameplaySetting->youColor = colors->GetColor(colorID);
    // One colour per opponent: 4 fighters ask for 3, the tutorial's 2 ask for 1.
    _gameplaySetting->AI_Colors = colors->GetRandomColors(totalPlayers - 1, colorID);
}

void GamePlayManager::ResetState() {
    // Assigning into the existing structs keeps the static references, such as isTutorial, bound
    // to the same fields, so they show the reset values too.
    setup = {};
    tally = {};
}

}  // namespace gameplay
