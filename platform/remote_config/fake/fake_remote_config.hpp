#pragma once
// Remote configuration that a test scripts: the values "published", whether the fetch task runs to
// its end and whether the fetch succeeds. Answers go through the main-thread queue.
#include <map>
#include <string>

#include "engine/core/main_thread.hpp"
#include "platform/remote_config/remote_config.hpp"

namespace platform::remote_config {

class FakeRemoteConfig final : public IRemoteConfig {
public:
    std::map<std::string, std::string> published;
    bool fetchCompletes = true;  // false: the task ends "Faulted" before any status is known
    bool fetchSucceeds = true;
    int fetches = 0;
    double lastCacheExpiration = -1;
    std::map<std::string, DefaultValue> defaults;

    void SetDefaultsAsync(const std::map<std::string, DefaultValue>& d, std::function<void()> done) override {
        defaults = d;
        _store.SetDefaults(d);
        engine::MainThread::Post([done] { done(); });
    }
    void FetchAsync(double cacheExpirationSeconds, std::function<void(const FetchTask&)> done) override {
        ++fetches;
        lastCacheExpiration = cacheExpirationSeconds;
        engine::MainThread::Post([this, done] {
            if (!fetchCompletes) return done(FetchTask{false, "Faulted"});
            if (fetchSucceeds) _store.SetFetched(published, engine::DateTime::FromParts(2024, 5, 1, 12, 0, 0));
            else _store.SetFetchFailed();
            done(FetchTask{true, fetchSucceeds ? "RanToCompletion" : "Faulted"});
        });
    }
    FetchStatus lastFetchStatus() const override { return _store.status(); }
    engine::DateTime lastFetchTime() const override { return _store.fetchTime(); }
    void ActivateAsync(std::function<void(bool)> done) override {
        engine::MainThread::Post([this, done] { done(_store.Activate()); });
    }
    ConfigValue GetValue(std::string_view key) const override { return _store.Get(key); }

private:
    ConfigValueStore _store;
};

}  // namespace platform::remote_config
