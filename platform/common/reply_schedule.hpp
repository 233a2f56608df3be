#pragma once
// When a worker's answer reaches the game. Left to the machine, an answer arrives at whatever frame
// the worker happens to finish, so two runs of the same game differ. A schedule fixes it: every
// answer runs on the main thread a set latency of game time after it was asked for, and should the
// worker still be busy then, the main thread waits for it at that frame.
#include <functional>
#include <memory>

#include "engine/app/system.hpp"
#include "platform/common/timer_queue.hpp"

namespace platform {

class Worker;

class ReplySchedule final : public engine::System {
public:
    // The main-thread part of an answer, made on the worker.
    using Work = std::function<std::function<void()>()>;

    explicit ReplySchedule(double latency) : _latency(latency) {}

    // Runs `work` on `worker` and its answer `latency` game seconds from now. Without a schedule the
    // answer is posted to the main thread as soon as the worker has it.
    static void Send(ReplySchedule* schedule, Worker& worker, Work work);

    double latency() const { return _latency; }
    void OnFrameBegin() override;

private:
    double _latency;
    TimerQueue _due;
};

}  // namespace platform
