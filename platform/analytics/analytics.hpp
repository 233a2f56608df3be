#pragma once
// The analytics service: a dependency check that must answer "available" before anything else, and
// events with typed parameters. Answers of the check arrive on the main thread.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/event.hpp"

namespace platform::analytics {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};

// "available", "unavailable_missing", ...
const char* ToString(DependencyStatus status);
// Takes the full name or the part after "unavailable_" ("missing"); none for anything else.
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view text);

struct Parameter {
    using Value = std::variant<std::string, double, std::int64_t>;
    std::string name;
    Value value;

    Parameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    Parameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    Parameter(std::string n, double v) : name(std::move(n)), value(v) {}
    Parameter(std::string n, std::int64_t v) : name(std::move(n)), value(v) {}
    Parameter(std::string n, int v) : name(std::move(n)), value(std::int64_t{v}) {}
};

class IAnalytics {
public:
    using OnStatus = std::function<void(DependencyStatus)>;
    virtual ~IAnalytics() = default;

    // Answers once, on the main thread (through engine::MainThread).
    virtual void CheckAndFixDependenciesAsync(OnStatus onStatus) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetSessionTimeoutDuration(std::chrono::seconds timeout) = 0;
    virtual void LogEvent(std::string_view name, const std::vector<Parameter>& parameters = {}) = 0;

    // Raised on the calling thread for every event the service accepts (the trace listens).
    engine::Event<std::string_view, const std::vector<Parameter>&> onEvent;
};

}  // namespace platform::analytics
