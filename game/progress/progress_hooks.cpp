/*
 * Routes each call through one hook set shared by the whole process and created on first use.
 * Every wrapper tests its std::function first, because calling an empty one throws; an empty hook
 * yields nothing, false or the caller's default.
 */
#include "game/progress/progress_hooks.hpp"

namespace gameplay {

ProgressHooks& ProgressHooks::Current() {
    static ProgressHooks hooks;
    return hooks;
}

// Replaces the whole set, so a hook left empty in the argument is also emptied if an earlier Set
// had filled it.
void ProgressHooks::Set(ProgressHooks hooks) { Current() = std::move(hooks); }

void ProgressHooks::Reset() { Current() = ProgressHooks{}; }

void ProgressHooks::LogEvent(std::string_view event) {
    if (auto& f = Current().logEvent) f(event);
}

bool ProgressHooks::NotificationsAvailable() {
    auto& f = Current().notificationsAvailable;
    return f && f();
}

void ProgressHooks::ScheduleNotification(std::string_view id, std::string_view message,
                                         const engine::DateTime& fireTime) {
    if (auto& f = Current().scheduleNotification) f(id, message, fireTime);
}

void ProgressHooks::CancelNotification(std::string_view id) {
    if (auto& f = Current().cancelNotification) f(id);
}

int ProgressHooks::RemoteInt(std::string_view key, int defaultValue) {
    auto& f = Current().remoteInt;
    return f ? f(key, defaultValue) : defaultValue;
}

bool ProgressHooks::RewardedAdAvailable() {
    auto& f = Current().rewardedAdAvailable;
    return f && f();
}

void ProgressHooks::ShowRewardedAd(std::function<void(bool rewarded)> done) {
    auto& f = Current().showRewardedAd;
    // No ad service: the ad was not watched, so nothing is granted.
    if (!f) {
        // The callback can run before ShowRewardedAd returns.
        if (done) done(false);
        return;
    }
    f(std::move(done));
}

}  // namespace gameplay
