#pragma once
// One background thread that runs tasks in the order they were posted. The services that answer
// "on their own thread" do their work here and post their answers to engine::MainThread.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

class Worker {
public:
    explicit Worker(std::string name);
    ~Worker();  // runs what is queued, then joins
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void Post(std::function<void()> task);
    // Blocks until every task posted before the call has run.
    void WaitIdle();
    bool onWorkerThread() const { return std::this_thread::get_id() == _thread.get_id(); }
    const std::string& name() const { return _name; }

private:
    void Run();

    std::string _name;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _tasks;
    bool _busy = false;
    [[maybe_unused]] bool _stop = false;  // unused where tasks run inline (the browser build)
    std::thread _thread;
};

}  // namespace platform
