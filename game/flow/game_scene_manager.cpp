/*
 * Splits a scene change in two: the static LoadScene stores the target name and opens Loading, and
 * there Start reads the name back, picks the icon and starts the load once the connectivity check
 * answers. The name must therefore be set before Loading opens.
 */
#include "game/flow/game_scene_manager.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "game/flow/audio_manager.hpp"
#include "game/flow/game_play_manager.hpp"
#include "game/flow/service_links.hpp"

namespace gameplay {

engine::Scene& GameSceneManager::activeScene() { return engine::SceneManager::GetActiveScene(); }

void GameSceneManager::LoadScene(const std::string& scnName) {
    loadSceneName = scnName;
    engine::SceneManager::LoadScene(SceneName::loading);
}

void GameSceneManager::Start() {
    const bool toBattle = loadSceneName == SceneName::gamePlay;
    if (_iconBattle) _iconBattle->SetActive(toBattle);
    if (_iconHome) _iconHome->SetActive(!toBattle);
    // Hidden before StartLoad, because the routine shows this panel itself when a battle waits for
    // opponents.
    if (_waitForOpp) _waitForOpp->SetActive(false);
    StartLoad();
    if (AudioManager::Instance) AudioManager::Instance->StopBGM();
}

void GameSceneManager::StartLoad() {
    engine::Ref<GameSceneManager> self = this;
    links::CheckInternet([self] {
        if (self) self->OnInternetOK();
    });
}

void GameSceneManager::OnInternetOK() { StartRoutine(StartLoadAsyncScene(loadSceneName)); }

// The name is taken by value because the coroutine goes on using it after it suspends, when
// loadSceneName may already hold another target.
engine::Routine GameSceneManager::StartLoadAsyncScene(std::string scnName) {
    onSceneStartLoad.Raise(scnName);
    // Waits run on game time, so a pause carried in from the last scene would hold up the loading
    // screen.
    engine::Time::SetTimeScale(1);
    if (scnName == SceneName::gamePlay && GamePlayManager::hasWaitForOpps && !GamePlayManager::isTutorial) {
        if (_waitForOpp) _waitForOpp->SetActive(true);
        co_await engine::Wait(kWaitForOpponents);
    } else {
        co_await engine::Wait(kWait);
    }
    auto op = engine::SceneManager::LoadSceneAsync(scnName);
    // The loading scene (and this routine with it) is gone by the time the new scene is in, so
    // the arrival is announced from the load operation itself.
    op->completed.Add([scnName] { onSceneLoaded.Raise(scnName); });
    while (!op->isDone) co_await engine::NextFrame();
}

void GameSceneManager::ResetState() {
    loadSceneName.clear();
    onSceneStartLoad.Clear();
    onSceneLoaded.Clear();
}

}  // namespace gameplay
