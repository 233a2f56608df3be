/*
 * Builds the desktop services from the options and hands them to the rest of the program. Create
 * reads the options first, then makes the worker, the optional reply schedule and the log, since
 * the services built after them share these. Install and AddSystemsTo are separate steps for the
 * owner; the application gets the systems while ownership stays here, so RemoveSystemsFrom belongs
 * before destruction.
 */
#include "platform/local/local_services.hpp"

#include <cstdlib>

#include <fmt/format.h>

#include "engine/app/application.hpp"

namespace platform {

std::unique_ptr<LocalServices> LocalServices::Create(const LocalServicesConfig& config, std::vector<std::string>* errors,
                                                     std::vector<std::string>* warnings) {
    auto s = std::unique_ptr<LocalServices>(new LocalServices());
    // Either list may be null, in which case its messages are dropped.
    auto report = [](std::vector<std::string>* to, const std::vector<std::string>& what) {
        if (to) to->insert(to->end(), what.begin(), what.end());
    };

    ads::LocalAdOptions base;
    base.seed = config.seed;
    auto parsed = ads::ParseLocalAdOptions(config.ads, base);
    report(errors, parsed.errors);
    report(warnings, parsed.warnings);

    auto status = analytics::DependencyStatus::Available;
    if (config.analyticsFail) {
        auto p = analytics::ParseDependencyStatus(*config.analyticsFail);
        // Asking for "available" is refused as well, since the option exists to simulate a
        // failure. After the error the status still becomes a failing one, so a mistyped value
        // never runs as a working service.
        if (!p || *p == analytics::DependencyStatus::Available) {
            report(errors, {fmt::format("--analytics-fail: '{}' is not a failing status (missing, disabled, invalid, "
                                        "permission, updating, update_required, other)",
                                        *config.analyticsFail)});
            status = analytics::DependencyStatus::UnavailableOther;
        } else {
            status = *p;
        }
    }

    // The log and the remote config share this one worker, so their tasks run in the order posted
    // and one wait covers both.
    s->_worker = std::make_shared<Worker>("services");
    // Left null without a latency, and ReplySchedule::Send then posts answers as soon as they are
    // ready.
    if (config.replyLatency) s->_replies = std::make_shared<ReplySchedule>(*config.replyLatency);
    s->_log = std::make_shared<JsonlLog>(config.dataFolder / analytics::LocalAnalytics::kFileName, s->_worker);

    auto& set = s->_set;
    set.reachability = std::make_shared<reachability::SystemReachability>();
    set.reachability->SetForcedOffline(config.offline);
    set.network = std::make_shared<ads::LocalAdNetwork>(parsed.options);
    set.demand = std::make_shared<ads::LocalAdDemand>(parsed.options);
    set.analytics = std::make_shared<analytics::LocalAnalytics>(s->_log, status, s->_replies);
    const auto remoteFile = config.remoteConfigFile.value_or(config.dataFolder / remote_config::FileRemoteConfig::kFileName);
    // Held weakly so that the closure does not keep reachability alive; once that is gone, the
    // check answers as if the network were reachable.
    std::weak_ptr<reachability::SystemReachability> reach = set.reachability;
    set.remoteConfig = std::make_shared<remote_config::FileRemoteConfig>(remoteFile, s->_worker, [reach] {
        auto r = reach.lock();
        return !r || r->reachability() != reachability::NetworkReachability::NotReachable;
    }, s->_replies);
    set.attribution = std::make_shared<attribution::LocalAttribution>(s->_log);

    std::shared_ptr<notifications::IDesktopNotifier> notifier;
    const char* envPath = std::getenv("PATH");
    // value_or replaces only a missing option, so a text that is set but empty stays empty and
    // skips the search below. An unset PATH ends the same way.
    const std::string searchPath = config.notifierSearchPath.value_or(envPath ? envPath : "");
    if (!searchPath.empty()) notifier = notifications::NotifySend::Find(searchPath);
    set.notifications = std::make_shared<notifications::FileNotifications>(config.dataFolder, notifier);
    set.haptics = std::make_shared<haptics::RecordedHaptics>();
    set.consent = std::make_shared<consent::DesktopTrackingConsent>();
    return s;
}

LocalServices::~LocalServices() {
    // The log is null only if Create fails before making it.
    if (_log) _log->Flush();
}

void LocalServices::Install() const {
    Services::Install(ServiceSet{_set.network, _set.demand, _set.analytics, _set.remoteConfig, _set.attribution,
                                 _set.notifications, _set.reachability, _set.haptics, _set.consent});
}

void LocalServices::AddSystemsTo(engine::Application& app) {
    app.AddSystem(*_set.network);
    app.AddSystem(*_set.demand);
    // Without this the schedule's OnFrameBegin would not run and delayed answers would never
    // arrive.
    if (_replies) app.AddSystem(*_replies);
}

void LocalServices::RemoveSystemsFrom(engine::Application& app) {
    app.RemoveSystem(*_set.network);
    app.RemoveSystem(*_set.demand);
    if (_replies) app.RemoveSystem(*_replies);
}

// The log waits for its worker to be idle, and that worker is the shared one, so queued
// remote-config work finishes too.
void LocalServices::Flush() { _log->Flush(); }

}  // namespace platform
