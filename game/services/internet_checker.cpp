/*
 * Holds back an action until the device reports a network. Check stores the action and starts the
 * Checking routine, which shows the overlay, polls IsOnline and, once online, hides the overlay
 * and runs the action. If the tries run out, the error popup appears and the action stays stored,
 * so Retry can start another round.
 */
#include "game/services/internet_checker.hpp"

#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "game/services/ui_internet_checker.hpp"
#include "platform/services.hpp"

namespace orvane {

InternetChecker& InternetChecker::instance() {
    if (!_instance) {
        auto& go = engine::GameObject::Create(kObjectName);
        engine::DontDestroyOnLoad(go);
        // The return below relies on Awake having set _instance by the time this call returns.
        go.AddComponent<InternetChecker>();
    }
    return *_instance;
}

void InternetChecker::Awake() {
    if (_instance && _instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    _instance = this;
}

void InternetChecker::OnDestroy() {
    okCallback = nullptr;
    if (_instance == this) _instance = nullptr;
}

bool InternetChecker::IsOnline() {
    auto* r = platform::Services::reachability();
    if (!r) {
        // Nothing to ask: blocking the game for ever would be worse than assuming a network.
        static bool said = false;
        if (!said) engine::Log::Warning("[internet] no reachability service in this run; taken as online");
        said = true;
        return true;
    }
    return r->reachability() != platform::reachability::NetworkReachability::NotReachable;
}

UI_InternetChecker* InternetChecker::overlay() const {
    return ui_InternetChecker ? ui_InternetChecker->GetComponent<UI_InternetChecker>() : nullptr;
}

// A new call replaces an action that is still waiting, and the replaced one is not run.
void InternetChecker::Check(std::function<void()> callback) {
    okCallback = std::move(callback);
    StartChecking();
}

void InternetChecker::StartChecking() {
    if (!okCallback) return;
    // Stops the running round first, so two rounds never poll side by side for the same action.
    if (_checking) StopRoutine(_checking);
    _checking = StartRoutine(Checking());
}

engine::Routine InternetChecker::Checking() {
    if (!ui_InternetChecker) {
        UI_InternetChecker::RegisterTemplate();
        ui_InternetChecker = engine::Instantiate(kOverlayResource, &transform());
    }
    if (ui_InternetChecker) ui_InternetChecker->SetActive(true);
    if (auto* view = overlay()) view->HideErrorPopup();

    bool online = false;
    for (int i = 0; i < kTries; ++i) {
        if (IsOnline()) {
            online = true;
            break;
        }
        // The wait follows every failed try, the last one included, so the popup comes after about
        // five seconds offline.
        co_await engine::WaitRealtime(1.0f);
    }

    if (online) {
        // Taken out first: the action may start a new check, whose action must survive.
        auto action = std::move(okCallback);
        okCallback = nullptr;
        if (ui_InternetChecker) ui_InternetChecker->SetActive(false);
        if (action) action();
    } else if (auto* view = overlay()) {
        view->ShowErrorPopup();
    }
}

}  // namespace orvane
