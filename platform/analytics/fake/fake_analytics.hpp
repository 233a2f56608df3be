#pragma once
// Analytics that keeps every event in memory. The dependency check answers with `status` through
// the main-thread queue, as the real one does, so a test drains the queue to get the answer.
#include <string>
#include <vector>

#include "engine/core/main_thread.hpp"
#include "platform/analytics/analytics.hpp"

namespace platform::analytics {

class FakeAnalytics final : public IAnalytics {
public:
    struct Record {
        std::string name;
        std::vector<Parameter> parameters;
    };

    DependencyStatus status = DependencyStatus::Available;
    bool collection = true;
    std::chrono::seconds sessionTimeout{0};
    int checks = 0;
    std::vector<Record> events;

    void CheckAndFixDependenciesAsync(OnStatus onStatus) override {
        ++checks;
        engine::MainThread::Post([s = status, onStatus] { onStatus(s); });
    }
    void SetAnalyticsCollectionEnabled(bool enabled) override { collection = enabled; }
    void SetSessionTimeoutDuration(std::chrono::seconds timeout) override { sessionTimeout = timeout; }
    void LogEvent(std::string_view name, const std::vector<Parameter>& parameters = {}) override {
        events.push_back(Record{std::string(name), parameters});
        onEvent.Raise(name, parameters);
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& e : events) out.push_back(e.name);
        return out;
    }
    int Count(std::string_view name) const {
        int n = 0;
        for (auto& e : events) n += e.name == name ? 1 : 0;
        return n;
    }
    const Record* Last(std::string_view name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
};

}  // namespace platform::analytics
