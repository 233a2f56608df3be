#include "platform/common/worker.hpp"

namespace platform {

Worker::Worker(std::string name) : _name(std::move(name)), _thread([this] { Run(); }) {}

Worker::~Worker() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    _thread.join();
}

void Worker::Post(std::function<void()> task) {
    {
        std::lock_guard lock(_mutex);
        _tasks.push_back(std::move(task));
    }
    _wake.notify_one();
}

void Worker::WaitIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _tasks.empty() && !_busy; });
}

void Worker::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stop || !_tasks.empty(); });
        if (_tasks.empty()) return;  // stopping with nothing left to do
        auto task = std::move(_tasks.front());
        _tasks.pop_front();
        _busy = true;
        lock.unlock();
        task();
        lock.lock();
        _busy = false;
        if (_tasks.empty()) _idle.notify_all();
    }
}

}  // namespace platform
