#include "platform/common/worker.hpp"

namespace platform {

#ifdef __EMSCRIPTEN__
// A page without threads: tasks run at once, on the caller's thread, still one at a time and in
// the order they were posted (a task that posts another finishes first).
Worker::Worker(std::string name) : _name(std::move(name)) {}
Worker::~Worker() = default;

void Worker::Post(std::function<void()> task) {
    _tasks.push_back(std::move(task));
    if (_busy) return;
    _busy = true;
    while (!_tasks.empty()) {
        auto next = std::move(_tasks.front());
        _tasks.pop_front();
        next();
    }
    _busy = false;
}

void Worker::WaitIdle() {}
void Worker::Run() {}
#else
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

#endif

}  // namespace platform
