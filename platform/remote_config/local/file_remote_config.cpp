/*
 * Serves remote configuration from a JSON file. Each call hands ReplySchedule::Send a job for the
 * worker, and that job returns a second function carrying the answer. File reading stays in the
 * job, while the store is changed only in the call itself or in the answer, because it belongs to
 * the main thread. A fetch merely parks its values in the store; ActivateAsync must follow before
 * reads see them.
 */
#include "platform/remote_config/local/file_remote_config.hpp"


#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/main_thread.hpp"
#include "engine/io/json_reader.hpp"

namespace platform::remote_config {
namespace {

// Published values are a few dozen short entries; a larger file is a mistake, not a config.
constexpr std::size_t kMaxPublishedBytes = 1u << 20;

// Carries the outcome of a read from the job to the answer; values and skipped count only when ok
// is true.
struct FileRead {
    bool ok = false;
    bool unpublished = false;  // no file at all: nothing published yet, which is not a fault
    std::string problem;
    std::map<std::string, std::string> values;
    std::vector<std::string> skipped;
};

FileRead ReadPublished(const std::filesystem::path& file) {
    FileRead r;
    std::error_code ec;
    // A failed existence check sets ec and falls through to the read, so only a file known to be
    // absent counts as unpublished.
    if (!std::filesystem::exists(file, ec) && !ec) {
        r.unpublished = true;
        r.problem = "no values published (" + file.filename().string() + " does not exist); the defaults hold";
        return r;
    }
    std::string error;
    auto json = engine::JsonReader::ReadFile(file, error, {.maxBytes = kMaxPublishedBytes});
    if (!json) {
        // Its name, not its folder: the folder differs from run to run, and the line goes into traces.
        r.problem = error.empty() ? "no published values (" + file.filename().string() + " cannot be read)" : error;
        return r;
    }
    if (!json->is_object()) {
        r.problem = file.string() + " is " + std::string(engine::JsonReader::KindOf(*json)) + ", not a JSON object";
        return r;
    }
    // Scalars become text whatever their JSON type: 4.5 gives "4.5" and true gives "true". Null,
    // arrays and objects are set aside by key, so one of them does not fail the whole fetch.
    for (auto& [key, v] : json->items()) {
        if (v.is_string()) r.values[key] = v.get<std::string>();
        else if (v.is_boolean()) r.values[key] = v.get<bool>() ? "true" : "false";
        else if (v.is_number()) r.values[key] = v.dump();
        else r.skipped.push_back(key);
    }
    r.ok = true;
    return r;
}

}  // namespace

FileRemoteConfig::FileRemoteConfig(std::filesystem::path file, std::shared_ptr<Worker> worker, std::function<bool()> online,
                                   std::shared_ptr<ReplySchedule> replies)
    : _file(std::move(file)), _worker(std::move(worker)), _online(std::move(online)), _replies(std::move(replies)) {
    if (!_worker) _worker = std::make_shared<Worker>("remote-config");
}

void FileRemoteConfig::SetDefaultsAsync(const std::map<std::string, DefaultValue>& defaults, std::function<void()> done) {
    // Stored at once, so a read right after this call finds the defaults; only the callback waits.
    _store.SetDefaults(defaults);
    ReplySchedule::Send(_replies.get(), *_worker, [alive = _alive, done = std::move(done)] {
        return std::function<void()>([alive, done] {
            if (*alive && done) done();
        });
    });
}

void FileRemoteConfig::FetchAsync(double, std::function<void(const FetchTask&)> done) {
    const bool online = !_online || _online();
    // The job reads through its own copy of the path and leaves the members alone; they are used
    // only in the answer, after the alive check.
    ReplySchedule::Send(_replies.get(), *_worker, [this, alive = _alive, online, file = _file, done = std::move(done)] {
        FileRead read;
        if (online) read = ReadPublished(file);
        else read.problem = "the network is unreachable";
        return std::function<void()>([this, alive, read = std::move(read), done] {
            if (!*alive) return;
            if (read.ok) {
                for (auto& key : read.skipped)
                    engine::Log::Warning("[remote config] published '{}' is not a number (in range), text or switch; it keeps "
                                         "its default", key);
                _store.SetFetched(read.values, engine::Clock::Now());
            } else {
                if (read.unpublished)
                    engine::Log::Info("[remote config] {}", read.problem);
                else
                    engine::Log::Warning("[remote config] fetch failed: {}", read.problem);
                _store.SetFetchFailed();
            }
            // The task counts as completed even when the read failed; the status text tells the
            // two apart.
            if (done) done(FetchTask{true, read.ok ? "RanToCompletion" : "Faulted"});
        });
    });
}

void FileRemoteConfig::ActivateAsync(std::function<void(bool)> done) {
    ReplySchedule::Send(_replies.get(), *_worker, [this, alive = _alive, done = std::move(done)] {
        return std::function<void()>([this, alive, done] {
            if (!*alive) return;
            // Activation comes before the test on done, so fetched values take effect even without
            // a callback.
            const bool activated = _store.Activate();
            if (done) done(activated);
        });
    });
}

}  // namespace platform::remote_config
