/*
 * Runs the launch as one chain: Awake asks for a connectivity check, its callback starts the
 * DoInit routine, and that routine polls the services in turn before it opens the next scene.
 */
#include "game/flow/boot.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "game/flow/service_links.hpp"

namespace orvane {

namespace links = gameplay::links;

void Boot::Awake() {
    // The notification service waits until the ads manager is up.
    if (_gameNotification) _gameNotification->SetActive(false);
    StartInit();
}

void Boot::StartInit() {
    if (_startInit) return;
    // The check may answer after this component is gone, so the callback holds a Ref and tests it
    // before calling OnInternetOK.
    engine::Ref<Boot> self = this;
    links::CheckInternet([self] {
        if (self) self->OnInternetOK();
    });
}

void Boot::OnInternetOK() { StartRoutine(DoInit()); }

void Boot::Init() { StartRoutine(DoInit()); }

void Boot::Log(std::string_view msg) { engine::Log::Info("[boot] {}", msg); }

engine::Routine Boot::DoInit() {
    // From here on StartInit returns at once, so a later call cannot start a second routine
    // through it.
    _startInit = true;
    Log("start");
    co_await engine::Wait(kStepWait);
    co_await engine::Wait(kStepWait);

    Log("init firebase");
    links::StartAnalytics();
    co_await engine::Wait(kStepWait);

    Log("init adz");
    if (!links::AdsExist()) links::CreateAds();
    while (!links::AdsReady()) co_await engine::Wait(kStepWait);

    Log("wait for notification ready");
    if (_gameNotification) _gameNotification->SetActive(true);
    while (!links::NotificationsReady()) co_await engine::Wait(kStepWait);

    Log("completed");
    engine::SceneManager::LoadScene(nextSceneIndex);
}

}  // namespace orvane
