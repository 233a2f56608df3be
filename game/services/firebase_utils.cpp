/*
 * Runs the analytics start-up and acts as the gate for the game's events. Init starts an
 * asynchronous dependency check; only the answer Available stores the service, creates the remote
 * config object if there is none, opens the gate and starts FirebaseEventManager. Before that,
 * both LogEvent overloads return without sending or queuing anything.
 */
#include "game/services/firebase_utils.hpp"

#include <chrono>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/services/firebase_event_manager.hpp"
#include "game/services/remote_config_value.hpp"
#include "platform/services.hpp"

namespace orvane::firebase {

void FirebaseUtils::Reset() {
    _app = nullptr;
    _ready = false;
    _initPending = false;
}

void FirebaseUtils::Init() {
    if (_ready || _initPending) return;  // a second call while the check runs would start twice
    engine::Log::Info("[firebase] start Init");
    auto* analytics = platform::Services::analytics();
    if (!analytics) {
        engine::Log::Error("Could not resolve all Firebase dependencies: {}", "no analytics service");
        return;
    }
    // Set before the call: if the callback ran at once, setting it afterwards would leave it stuck
    // at true, and after a failed check no later Init() could get through.
    _initPending = true;
    analytics->CheckAndFixDependenciesAsync([](platform::analytics::DependencyStatus status) {
        // Cleared on every outcome, so another Init() can try again after a failed check.
        _initPending = false;
        engine::Log::Info("[firebase] dependencies: {}", platform::analytics::ToString(status));
        if (status != platform::analytics::DependencyStatus::Available) {
            engine::Log::Error("Could not resolve all Firebase dependencies: {}", platform::analytics::ToString(status));
            return;
        }
        auto* app = platform::Services::analytics();
        if (!app) return;  // the service went away while the check ran (tests)
        _app = app;
        _app->SetAnalyticsCollectionEnabled(true);
        _app->SetSessionTimeoutDuration(std::chrono::minutes(30));
        if (!RemoteConfigValue::instance) {
            auto& go = engine::GameObject::Create(RemoteConfigValue::kObjectName);
            go.AddComponent<RemoteConfigValue>();
        }
        // Ready before the event manager starts, or its "first_open" would be dropped.
        _ready = true;
        FirebaseEventManager::init();
        engine::Log::Info("[firebase] Initialized ");
    });
}

void FirebaseUtils::LogEvent(std::string_view e) {
    if (!_ready || !_app) return;
    _app->LogEvent(e);
    engine::Log::Info("[firebase] event: {}", e);
}

void FirebaseUtils::LogEvent(std::string_view e, std::string_view param, double val) {
    if (!_ready || !_app) return;
    engine::Log::Info("[firebase] event: {} {}:{}", e, param, val);
    _app->LogEvent(e, {{std::string(param), val}});
}

}  // namespace orvane::firebase
