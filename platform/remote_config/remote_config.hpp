#pragma once
// The remote configuration service: defaults registered by the game, published values fetched
// and then activated. Until activation every read gives the registered default. Every answer
// arrives on the main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/clock.hpp"

namespace platform::remote_config {

enum class ValueSource { Static, Default, Remote };

// A value as text with its origin; the typed reads say when the text is not of that type.
struct ConfigValue {
    std::string text;
    ValueSource source = ValueSource::Static;

    std::optional<std::int64_t> AsLong() const;  // whole numbers only ("4", "-1"; not "4.5")
    std::optional<double> AsDouble() const;
    const std::string& AsString() const { return text; }
};

using DefaultValue = std::variant<std::int64_t, double, std::string, bool>;
std::string ToText(const DefaultValue& value);

enum class FetchStatus { NoFetchYet, Success, Failure, Pending };
const char* ToString(FetchStatus status);

// The end of a fetch task: `completed` is false when the task itself did not run to its end.
struct FetchTask {
    bool completed = false;
    std::string status;  // "RanToCompletion", "Faulted", "Canceled"
};

class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    virtual void SetDefaultsAsync(const std::map<std::string, DefaultValue>& defaults, std::function<void()> done) = 0;
    virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(const FetchTask&)> done) = 0;
    virtual FetchStatus lastFetchStatus() const = 0;
    virtual engine::DateTime lastFetchTime() const = 0;
    // `done(true)` when fetched values became active.
    virtual void ActivateAsync(std::function<void(bool)> done) = 0;
    virtual ConfigValue GetValue(std::string_view key) const = 0;
};

// The part every backend shares: defaults, fetched values waiting, active values. Main thread only.
class ConfigValueStore {
public:
    void SetDefaults(const std::map<std::string, DefaultValue>& defaults);
    void SetFetched(std::map<std::string, std::string> values, engine::DateTime at);
    void SetFetchFailed();
    bool Activate();  // false when nothing new was fetched
    ConfigValue Get(std::string_view key) const;
    FetchStatus status() const { return _status; }
    engine::DateTime fetchTime() const { return _fetchTime; }

private:
    std::map<std::string, std::string, std::less<>> _defaults;
    std::map<std::string, std::string, std::less<>> _active;
    std::optional<std::map<std::string, std::string, std::less<>>> _fetched;
    FetchStatus _status = FetchStatus::NoFetchYet;
    engine::DateTime _fetchTime;
};

}  // namespace platform::remote_config
