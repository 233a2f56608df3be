#pragma once
// The game manager: created once in "GameInit", it survives every later scene change. It loads
// the saved progress, routes the run into the tutorial, a ranked battle or the lobby, offers the
// "go to" operations the menus and the battle call, owns pausing, the interstitial timing rule
// and the return reminder, and tells the current game state (read from the active scene).
#include <string>

#include "engine/core/clock.hpp"
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "game/flow/game_play_manager.hpp"

namespace engine {
class Scene;
}

namespace gameplay {

class GameManager : public engine::Singleton<GameManager> {
public:
    enum class GameState { Init = 0, GamePlay = 1, VS100 = 2, Shop = 3, Lobby = 4 };
    enum class SceneBuildIndex { Boot = 0, GameInit = 1, GamePlay = 2, Lobby = 3, Shop = 4 };

    static constexpr const char* key_first_play_date = "first_play_date";
    static constexpr const char* noti_has_player_ranked_up = "has_player_ranked_up";

    int targetFrameRate = 60;
    GameState _firstScene = GameState::GamePlay;
    bool _isGamePlayEnded = false;
    static inline SceneBuildIndex _prevSceneIndex = SceneBuildIndex::Boot;
    engine::DateTime first_play_date;

    static bool isGamePaused();
    // From the active scene's name; the loading scene (and any other) reads as Init.
    static GameState currentState();
    int roundCount() const { return GamePlayManager::rankedPlayCount; }
    static bool isTutorial();
    // Raised after the first routing and after every scene load.
    engine::Event<GameState>& onStateChanged() { return _onStateChanged; }

    void LoadScene(const std::string& scnName);
    void LoadPrevScene();
    void GoToRankedMode(bool showIntAd = false);
    void GoToFreePlaylMode(int league);
    void GoToTestGamePlay(GamePlayManager::PlayMode playMode, int players = 4, bool ai = true, bool countdown = true,
                          bool waitForOpps = true);
    void NextBattle() { GoToRankedMode(false); }
    void GoToLobby();
    void RestartGamePlay();
    void OnGamePlayEnded(bool isWin);
    bool CheckInterstitialAdTiming();
    void PauseGame();
    void ResumeGame();
    void DeletePlayerData();
    void Boot();
    void LogFirebaseEquipSkills();

    static void ResetState();  // statics back to process start (tests)

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine FirstRouting();
    void OnSceneLoadedHandler(engine::Scene& scene);
    void OnAppPaused();

    engine::Event<GameState> _onStateChanged;
};

}  // namespace gameplay
