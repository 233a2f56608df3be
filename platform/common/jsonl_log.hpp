#pragma once
// The services' record on disk: one JSON object a line, appended by a worker thread so that the
// frame never waits for the disk. Analytics events and attribution calls share one file.
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/common/worker.hpp"

namespace platform {

class JsonlLog {
public:
    // Nothing is opened until the first line; a file that cannot be opened or written gives one
    // error line (on the main thread) and every line after it is dropped.
    JsonlLog(std::filesystem::path file, std::shared_ptr<Worker> worker);
    ~JsonlLog();

    void Append(nlohmann::json record);
    // Blocks until every line appended so far is on disk (or dropped).
    void Flush();
    const std::filesystem::path& file() const { return _file; }
    Worker& worker() { return *_worker; }
    const std::shared_ptr<Worker>& sharedWorker() const { return _worker; }

private:
    struct State;
    std::filesystem::path _file;
    std::shared_ptr<Worker> _worker;
    std::shared_ptr<State> _state;  // touched on the worker only
};

}  // namespace platform
