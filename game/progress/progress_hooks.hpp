#pragma once
// The few places where saved progress reaches services it does not own: analytics events,
// local notifications, remote tuning values and rewarded advertisements. The game's service layer
// fills these in at start-up; until then (and in tests) every hook is a harmless no-op, so progress
// works on a machine with no services at all.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/clock.hpp"

namespace gameplay {

struct ProgressHooks {
    // An analytics event without parameters ("ad_reward_avatarunlock", ...).
    std::function<void(std::string_view event)> logEvent;

    // Whether the notification service exists; without it nothing is scheduled or cancelled.
    std::function<bool()> notificationsAvailable;
    std::function<void(std::string_view id, std::string_view message, const engine::DateTime& fireTime)>
        scheduleNotification;
    std::function<void(std::string_view id)> cancelNotification;

    // A remote tuning value by key; the default when the service has no value (or is not ready).
    std::function<int(std::string_view key, int defaultValue)> remoteInt;

    // The ad service is ready and a rewarded advertisement could be shown now.
    std::function<bool()> rewardedAdAvailable;
    // Shows a rewarded advertisement; the callback gets true only when the reward was earned.
    std::function<void(std::function<void(bool rewarded)> done)> showRewardedAd;

    static ProgressHooks& Current();
    // Installs hooks; members left empty keep their no-op default.
    static void Set(ProgressHooks hooks);
    static void Reset();

    // Calls that are safe whatever is installed.
    static void LogEvent(std::string_view event);
    static bool NotificationsAvailable();
    static void ScheduleNotification(std::string_view id, std::string_view message, const engine::DateTime& fireTime);
    static void CancelNotification(std::string_view id);
    static int RemoteInt(std::string_view key, int defaultValue);
    static bool RewardedAdAvailable();
    static void ShowRewardedAd(std::function<void(bool rewarded)> done);
};

}  // namespace gameplay
