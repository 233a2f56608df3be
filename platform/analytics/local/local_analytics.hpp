#pragma once
// Analytics on the desktop: every accepted event becomes one line of the services' JSON-lines
// record ("analytics.jsonl" in the data folder), written by the record's worker thread, which also
// answers the dependency check.
#include <memory>

#include "platform/analytics/analytics.hpp"
#include "platform/common/jsonl_log.hpp"
#include "platform/common/reply_schedule.hpp"

namespace platform::analytics {

class LocalAnalytics final : public IAnalytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // `status` is what the dependency check answers ("available" unless a run asks for a failure).
    // `replies`: when the dependency check's answer arrives (none: as soon as the worker has it).
    explicit LocalAnalytics(std::shared_ptr<JsonlLog> log, DependencyStatus status = DependencyStatus::Available,
                            std::shared_ptr<ReplySchedule> replies = {});

    void CheckAndFixDependenciesAsync(OnStatus onStatus) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override { _collection = enabled; }
    void SetSessionTimeoutDuration(std::chrono::seconds timeout) override { _sessionTimeout = timeout; }
    void LogEvent(std::string_view name, const std::vector<Parameter>& parameters = {}) override;

    bool collectionEnabled() const { return _collection; }
    std::chrono::seconds sessionTimeout() const { return _sessionTimeout; }
    JsonlLog& log() { return *_log; }

private:
    std::shared_ptr<JsonlLog> _log;
    DependencyStatus _status;
    std::shared_ptr<ReplySchedule> _replies;
    bool _collection = true;
    std::chrono::seconds _sessionTimeout{1800};
};

}  // namespace platform::analytics
