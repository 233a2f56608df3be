/*
 * Answers the dependency check with the status given at construction and logs events as JSON. An
 * event must pass the collection switch, then goes to the trace if that is enabled, to the log,
 * and last to the onEvent listeners.
 */
#include "platform/analytics/local/local_analytics.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/main_thread.hpp"
#include "engine/core/time.hpp"
#include "engine/io/trace.hpp"

namespace platform::analytics {

LocalAnalytics::LocalAnalytics(std::shared_ptr<JsonlLog> log, DependencyStatus status, std::shared_ptr<ReplySchedule> replies)
    : _log(std::move(log)), _status(status), _replies(std::move(replies)) {}

void LocalAnalytics::CheckAndFixDependenciesAsync(OnStatus onStatus) {
    // Status and callback are captured by value, so the reply does not read this object's members
    // later.
    ReplySchedule::Send(_replies.get(), _log->worker(), [status = _status, onStatus = std::move(onStatus)] {
        return std::function<void()>([status, onStatus] {
            if (onStatus) onStatus(status);
        });
    });
}

void LocalAnalytics::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    if (!_collection) return;
    nlohmann::json params = nlohmann::json::object();
    // Values keep their type in JSON, and a repeated name overwrites the earlier one.
    for (const auto& p : parameters)
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    // Copies params, so it must come before the log entry, which moves them away.
    if (engine::Trace::enabled()) engine::Trace::Record("analytics", {{"event", std::string(name)}, {"params", params}});
    _log->Append({{"time", engine::Clock::Now().ToString()},
                  {"realtime", engine::Time::realtimeSinceStartup()},
                  {"source", "analytics"},
                  {"event", std::string(name)},
                  {"params", std::move(params)}});
    onEvent.Raise(name, parameters);
}

}  // namespace platform::analytics
