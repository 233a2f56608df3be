#pragma once
// Remote configuration on the desktop: the "published" values are a JSON object in a file
// ("remote_config.json" in the data folder, or the file given with --remote-config), read on a
// worker thread at each fetch. No file, a file that is not a JSON object, or no network: the fetch
// fails and the game keeps its defaults.
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/common/worker.hpp"
#include "platform/remote_config/remote_config.hpp"
#include "platform/common/reply_schedule.hpp"

namespace platform::remote_config {

class FileRemoteConfig final : public IRemoteConfig {
public:
    static constexpr const char* kFileName = "remote_config.json";

    // `online` is asked on the main thread when a fetch starts; empty means always online.
    // `replies`: when the answers reach the game (none: as soon as the worker has them).
    FileRemoteConfig(std::filesystem::path file, std::shared_ptr<Worker> worker, std::function<bool()> online = {},
                     std::shared_ptr<ReplySchedule> replies = {});
    ~FileRemoteConfig() override { *_alive = false; }

    void SetDefaultsAsync(const std::map<std::string, DefaultValue>& defaults, std::function<void()> done) override;
    void FetchAsync(double cacheExpirationSeconds, std::function<void(const FetchTask&)> done) override;
    FetchStatus lastFetchStatus() const override { return _store.status(); }
    engine::DateTime lastFetchTime() const override { return _store.fetchTime(); }
    void ActivateAsync(std::function<void(bool)> done) override;
    ConfigValue GetValue(std::string_view key) const override { return _store.Get(key); }

    const std::filesystem::path& file() const { return _file; }

private:
    std::filesystem::path _file;
    std::shared_ptr<Worker> _worker;
    std::function<bool()> _online;
    std::shared_ptr<ReplySchedule> _replies;
    ConfigValueStore _store;
    // Answers posted by the worker check this before touching the store, in case the service is
    // gone by the time they run.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace platform::remote_config
