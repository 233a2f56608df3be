/*
 * Drives the run from the first load through the later scene changes. Awake loads the saved
 * records, Start picks the first destination, and the methods that open a new battle fill the
 * static setup in GamePlayManager before LoadScene sends the player through the Loading scene.
 * Scene loads come back through OnSceneLoadedHandler, which unfreezes time, re-arms the
 * end-of-battle report and raises the new state. When the app is paused, the return reminder is
 * booked.
 */
#include "game/flow/game_manager.hpp"

#include <fmt/format.h>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/saturating.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/io/prefs.hpp"
#include "game/flow/game_scene_manager.hpp"
#include "game/flow/game_setting.hpp"
#include "game/flow/notice_line.hpp"
#include "game/flow/service_links.hpp"
#include "game/progress/abandoned_battle.hpp"
#include "game/progress/coin_manager.hpp"
#include "game/progress/player_info.hpp"
#include "game/progress/rank_manager.hpp"
#include "game/progress/skill_manager.hpp"
#include "game/progress/stat_manager.hpp"

namespace gameplay {

bool GameManager::isGamePaused() { return engine::Time::timeScale() == 0.0f; }

GameManager::GameState GameManager::currentState() {
    const std::string& name = engine::SceneManager::GetActiveScene().name();
    if (name == GameSceneManager::SceneName::lobby) return GameState::Lobby;
    if (name == GameSceneManager::SceneName::gamePlay) return GameState::GamePlay;
    return GameState::Init;
}

bool GameManager::isTutorial() { return !(SkillManager::tutorialPassed() && StatManager::tutorialPassed()); }

void GameManager::Awake() {
    // A copy that cannot claim the instance stops here, before it could settle an abandoned battle
    // or load the records a second time.
    if (!ClaimInstance()) return;
    engine::DontDestroyOnLoad(gameObject());
    GameSetting::SetTargetFrameRate(targetFrameRate);
    // The AI level clamps against the league, so the rank record comes first.
    RankManager::LoadData();
    if (auto settled = AbandonedBattle::SettleAtStart()) NoticeLine::Show(settled->message);
    CoinManager::Load();
    StatManager::Load();
    SkillManager::Load();
    PlayerInfo::Init();
}

void GameManager::OnEnable() {
    if (Instance != this) return;  // a second copy on its way out
    engine::SceneManager::sceneLoaded.Add(this, &GameManager::OnSceneLoadedHandler);
}

void GameManager::OnDisable() { engine::SceneManager::sceneLoaded.Remove(this, &GameManager::OnSceneLoadedHandler); }

void GameManager::Start() {
    if (Instance == this) StartRoutine(FirstRouting());
}

engine::Routine GameManager::FirstRouting() {
    if (StatManager::playCount == 0) {
        // SetRankedMode reads this flag, so it has to be set first: the opening battle then has 2
        // fighters instead of 4 and is left out of rankedPlayCount.
        GamePlayManager::isTutorial = true;
        GoToRankedMode(false);
    } else if (_firstScene == GameState::Lobby) {
        GoToLobby();
    } else if (_firstScene == GameState::GamePlay) {
        GoToRankedMode(false);
    }
    // Raised only after the routing above has tested for 0, then saved, so the next launch takes
    // the _firstScene branches.
    StatManager::playCount = engine::SaturatingAdd(StatManager::playCount, 1);
    StatManager::Save();
    _onStateChanged.Raise(currentState());

    co_await engine::Wait(2);
    engine::Log::Info("[gm]remote val interstitial_ad_timing >>>>> {}", links::InterstitialAdTiming());
    engine::Log::Info("[gm]remote val interstitial_ad_place >>>>> {}", links::InterstitialAdPlace());
    engine::Log::Info("[gm]remote val skill_gacha_price >>>>> {}", links::SkillGachaPrice());
}

void GameManager::OnSceneLoadedHandler(engine::Scene& scene) {
    engine::Log::Info("[gm] onScene Loaded: {}", scene.name());
    // The time scale is global and outlives the scene, so leaving a paused battle would freeze the
    // next scene. Only an exact 0 is lifted; other speeds stay.
    if (engine::Time::timeScale() == 0.0f) engine::Time::SetTimeScale(1);
    const GameState state = currentState();
    if (state == GameState::GamePlay || state == GameState::VS100 || state == GameState::Shop) _isGamePlayEnded = false;
    _onStateChanged.Raise(state);
}

void GameManager::LoadScene(const std::string& scnName) {
    _prevSceneIndex = static_cast<SceneBuildIndex>(engine::SceneManager::GetActiveScene().buildIndex());
    GameSceneManager::LoadScene(scnName);
}

// Opens the remembered scene directly, not through Loading, so onSceneStartLoad is not raised and
// the remembered index stays as it was.
void GameManager::LoadPrevScene() { engine::SceneManager::LoadScene(static_cast<int>(_prevSceneIndex)); }

void GameManager::GoToRankedMode(bool /*showIntAd*/) {
    GamePlayManager::hasAI = true;
    GamePlayManager::hasCountdown = true;
    GamePlayManager::hasWaitForOpps = true;
    // CheckInterstitialAdTiming divides this count, so the tutorial battle must not advance it.
    if (!GamePlayManager::isTutorial) GamePlayManager::rankedPlayCount = engine::SaturatingAdd(GamePlayManager::rankedPlayCount, 1);
    GamePlayManager::SetRankedMode();
    LogFirebaseEquipSkills();
    LoadScene(GameSceneManager::SceneName::gamePlay);
}

void GameManager::GoToFreePlaylMode(int league) {
    GamePlayManager::hasAI = true;
    GamePlayManager::hasCountdown = true;
    GamePlayManager::hasWaitForOpps = true;
    GamePlayManager::freePlayCount = engine::SaturatingAdd(GamePlayManager::freePlayCount, 1);
    GamePlayManager::SetFreePlayMode(league);
    LogFirebaseEquipSkills();
    // The setup is complete before the ad is requested; the scene change waits for the callback,
    // which may come after this manager is destroyed, hence the tested Ref.
    engine::Ref<GameManager> self = this;
    links::ShowInterstitial([self] {
        if (self) self->LoadScene(GameSceneManager::SceneName::gamePlay);
    });
}

void GameManager::GoToTestGamePlay(GamePlayManager::PlayMode playMode, int players, bool ai, bool countdown,
                                   bool waitForOpps) {
    engine::Log::Info("players {} countdown {} waitopps {}", players, countdown ? "True" : "False",
                      waitForOpps ? "True" : "False");
    GamePlayManager::hasCountdown = countdown;
    GamePlayManager::hasWaitForOpps = waitForOpps;
    GamePlayManager::SetGamePlay(playMode, players, ai, false);
    LoadScene(GameSceneManager::SceneName::gamePlay);
}

void GameManager::GoToLobby() { LoadScene(GameSceneManager::SceneName::lobby); }

// Keeps the current setup: mode, names, items and avatars are reused and no battle counter moves,
// though the colours are drawn anew on the way through Loading.
void GameManager::RestartGamePlay() { LoadScene(GameSceneManager::SceneName::gamePlay); }

void GameManager::OnGamePlayEnded(bool isWin) {
    // Repeated reports of the same end are dropped until a battle scene loads again, so one win
    // asks for one step of AI level, not several.
    if (_isGamePlayEnded) return;
    engine::Log::Info("[gameplay] game play ended");
    _isGamePlayEnded = true;
    if (GamePlayManager::play_mode == GamePlayManager::PlayMode::Ranked && isWin) {
        StatManager::SetAiLV(engine::SaturatingAdd(StatManager::aiLV(), 1));
        StatManager::Save();
    }
    GamePlayManager::isTutorial = false;
}

bool GameManager::CheckInterstitialAdTiming() {
    if (!SkillManager::tutorialPassed() || !StatManager::tutorialPassed()) return false;
    const int timing = links::InterstitialAdTiming();
    const int place = links::InterstitialAdPlace();
    // With a timing of 3, round 6 is due (6 % 3 = 0) and round 7 is not. Round 0 would divide
    // evenly too, so it is ruled out, and a timing of 0 must be caught before the remainder, which
    // would divide by zero.
    const int round = GamePlayManager::rankedPlayCount;
    engine::Log::Info("ad place {}", place);
    engine::Log::Info("round {} ad timing {} ", round, timing);
    // A negative timing divides every count too: -1 makes every ranked battle due.
    return round >= 1 && timing != 0 && round % timing == 0;
}

void GameManager::PauseGame() { engine::Time::SetTimeScale(0); }
void GameManager::ResumeGame() { engine::Time::SetTimeScale(1); }

void GameManager::DeletePlayerData() {
    engine::Log::Info("[gm] DeletePlayerData");
    // Empties the whole store, so the sound and vibration switches read as on again and the next
    // pause records a new first play date.
    engine::Prefs::DeleteAll();
    SkillManager::ResetData();
    RankManager::ResetAll();
}

void GameManager::Boot() {
    // The manager survives scene changes, so it has to be destroyed explicitly before the run
    // starts over.
    if (Instance) engine::Destroy(&Instance->gameObject());
    engine::SceneManager::LoadScene(GameSceneManager::SceneName::boot);
}

void GameManager::LogFirebaseEquipSkills() {
    links::LogEquipSkill(PlayerInfo::GetSkillID_Slot(1));
    links::LogEquipSkill(PlayerInfo::GetSkillID_Slot(2));
    links::LogEquipEqm(PlayerInfo::eqm_head_id());
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) OnAppPaused();
}

void GameManager::OnAppPaused() {
    engine::Log::Info("on app pause");
    // One reading serves the whole method, so on the first pause the age is exactly 0 days and no
    // reminder is booked.
    const engine::DateTime now = engine::Clock::Now();
    const std::string stored = engine::Prefs::GetString(key_first_play_date, "");
    if (stored.empty()) {
        first_play_date = now;
        engine::Prefs::SetString(key_first_play_date, first_play_date.ToString());
    } else if (auto parsed = engine::DateTime::Parse(stored)) {
        first_play_date = *parsed;
    } else {
        engine::Log::Warning("[gm] stored {} \"{}\" is not a date; no reminder this time", key_first_play_date, stored);
        return;
    }

    // 86400 seconds make a day: 129600 seconds give 1.5 and pass the test below, while exactly
    // 86400 give 1.0 and do not.
    const double days = static_cast<double>(now.seconds - first_play_date.seconds) / 86400.0;
    if (days > 1.0) {
        const std::string message = links::RandomName() + " has ranked up to the " +
                                    RankManager::GetLeagueName(RankManager::league() + 1) +
                                    " League! Let\u2019s aim higher too!";
        if (links::NotificationServiceExists()) {
            // A later pause replaces the pending reminder instead of adding another, and the delay
            // counts from that pause: 5 hours are 18000 seconds.
            links::CancelNotification(noti_has_player_ranked_up);
            const int hours = engine::Random::Range(5, 10);
            links::ScheduleNotification(noti_has_player_ranked_up, message, now.AddSeconds(std::int64_t(hours) * 3600));
        }
    }
    engine::Log::Info("timeSpan from fisrt play (day){}", days);
}

void GameManager::ResetState() { _prevSceneIndex = SceneBuildIndex::Boot; }

}  // namespace gameplay
