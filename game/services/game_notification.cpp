/*
 * Keeps one GameNotification across scene changes and uses it to schedule and cancel local
 * reminders. Start claims the instance and runs Authorise, which asks for the permission,
 * registers the channel a frame later and then sets ready. Scheduling stores the service's id in
 * the preferences under the caller's key; cancelling reads it back from there, so no id has to be
 * held in memory.
 */
#include "game/services/game_notification.hpp"

#include "engine/core/log.hpp"
#include "engine/io/prefs.hpp"
#include "platform/services.hpp"

namespace gameplay::utils {

using platform::notifications::Channel;
using platform::notifications::Importance;

void GameNotification::Reset() {
    instance = nullptr;
    ready = false;
}

void GameNotification::Start() {
    if (instance && instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
    ready = false;
    StartRoutine(Authorise());
}

void GameNotification::OnDestroy() {
    // A duplicate destroyed by Start also ends up here and must not clear the state of the
    // surviving instance.
    if (instance == this) {
        instance = nullptr;
        ready = false;
    }
}

engine::Routine GameNotification::Authorise() {
    auto* service = platform::Services::notifications();
    if (service && !service->HasPermission(kPermission)) service->RequestPermission(kPermission);
    co_await engine::NextFrame();
    // Looked up again because the pointer from before the wait may be out of date a frame later.
    service = platform::Services::notifications();
    if (service)
        service->RegisterChannel(Channel{kChannelId, "Default Channel", "Generic notifications", Importance::High,
                                         /*canShowBadge=*/true, /*enableLights=*/false, /*enableVibration=*/false});
    else
        engine::Log::Warning("[notification] no notification service in this run; reminders are not kept");
    // Set with or without a service, so it means that start-up has run, not that the permission
    // was granted.
    ready = true;
}

void GameNotification::AddScheduledNotification(std::string_view noti_id, std::string_view msg, engine::DateTime fireTime) {
    engine::Log::Info("notification add Scheduled notification: \"{}\" firetime: {}", msg, fireTime.ToString());
    auto* service = platform::Services::notifications();
    if (!service) return;
    // A caller that forgot to cancel first would leave a reminder nobody can cancel any more.
    const int previous = engine::Prefs::GetInt(noti_id, -1);
    if (previous != -1) service->Cancel(previous);
    const int id = service->Schedule({"", std::string(msg), fireTime, kChannelId});
    engine::Prefs::SetInt(noti_id, id);
}

void GameNotification::CancelScheduledNotification(std::string_view noti_id) {
    const int id = engine::Prefs::GetInt(noti_id, -1);
    engine::Log::Info("notification cancel id {}", id);
    if (id == -1) return;
    if (auto* service = platform::Services::notifications()) service->Cancel(id);
}

void GameNotification::CancelAllNotification() {
    engine::Log::Info("notification CancelAllNotification");
    if (auto* service = platform::Services::notifications()) service->CancelAll();
}

}  // namespace gameplay::utils
