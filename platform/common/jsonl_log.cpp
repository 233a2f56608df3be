/*
 * Turns each record into text on the caller's thread and leaves the file work to the worker, which
 * opens the file for the first line and flushes after each one. The file handle and the broken
 * flag sit in a State that every task shares; they need no lock because the worker runs one task
 * at a time.
 */
#include "platform/common/jsonl_log.hpp"

#include <cstdio>

#include "engine/core/log.hpp"
#include "engine/core/main_thread.hpp"
#include "engine/io/durable_write.hpp"

namespace platform {

struct JsonlLog::State {
    std::FILE* out = nullptr;
    bool broken = false;
    // Closes the file when the last holder lets go, be it the log or a task still queued.
    ~State() {
        if (out) std::fclose(out);
    }
};

JsonlLog::JsonlLog(std::filesystem::path file, std::shared_ptr<Worker> worker)
    : _file(std::move(file)), _worker(std::move(worker)), _state(std::make_shared<State>()) {
    if (!_worker) _worker = std::make_shared<Worker>("jsonl");
}

JsonlLog::~JsonlLog() { Flush(); }

void JsonlLog::Append(nlohmann::json record) {
    // The replace handler swaps invalid UTF-8 for a substitute character; the default one would
    // throw.
    std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    _worker->Post([state = _state, file = _file, line = std::move(line)] {
        if (state->broken) return;
        auto fail = [&](const char* what) {
            state->broken = true;
            if (state->out) std::fclose(state->out);
            state->out = nullptr;
            std::string msg = fmt::format("[services] cannot {} {}: events from now on are dropped", what, file.string());
            engine::MainThread::Post([msg] { engine::Log::Error(msg); });
        };
        if (!state->out) {
            std::error_code ec;
            // An error here is not checked, since fopen then fails and reports it. Mode "a" keeps
            // the lines of earlier runs.
            if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
            state->out = std::fopen(file.c_str(), "ae");
            if (!state->out) return fail("open");
        }
        if (std::fwrite(line.data(), 1, line.size(), state->out) != line.size() || std::fputc('\n', state->out) == EOF ||
            std::fflush(state->out) != 0)
            fail("write");
        else
            engine::NoteDurableWrite();
    });
}

void JsonlLog::Flush() { _worker->WaitIdle(); }

}  // namespace platform
