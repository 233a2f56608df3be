/*
 * Runs work on the worker and brings its answer to the main thread, either as soon as it is ready
 * or at a fixed game time. In the second case a worker task and a timer meet in a shared Pending,
 * and OnFrameBegin fires the timer, so the schedule must be driven every frame.
 */
#include "platform/common/reply_schedule.hpp"

#include <condition_variable>
#include <mutex>

#include "engine/core/main_thread.hpp"
#include "engine/core/time.hpp"
#include "platform/common/worker.hpp"

namespace platform {
namespace {
struct Pending {
    std::mutex mutex;
    std::condition_variable done;
    bool ready = false;
    std::function<void()> answer;
};
}  // namespace

void ReplySchedule::Send(ReplySchedule* schedule, Worker& worker, Work work) {
    if (!schedule) {
        worker.Post([work = std::move(work)] {
            auto answer = work();
            engine::MainThread::Post([answer = std::move(answer)] {
                if (answer) answer();
            });
        });
        return;
    }
    auto pending = std::make_shared<Pending>();
    worker.Post([pending, work = std::move(work)] {
        auto answer = work();
        std::lock_guard lock(pending->mutex);
        pending->answer = std::move(answer);
        pending->ready = true;
        pending->done.notify_all();
    });
    // Asked at 10.0 with a latency of 0.5, the answer runs in the first frame whose time is at
    // least 10.5.
    schedule->_due.At(engine::Time::unscaledTime() + schedule->_latency, [pending] {
        std::function<void()> answer;
        {
            std::unique_lock lock(pending->mutex);
            // The ready flag covers a worker that finished before this wait began, whose
            // notification nobody heard.
            pending->done.wait(lock, [&] { return pending->ready; });
            // Taken out first so that the answer runs without holding the mutex.
            answer = std::move(pending->answer);
        }
        if (answer) answer();
    });
}

void ReplySchedule::OnFrameBegin() { _due.RunDue(engine::Time::unscaledTime()); }

}  // namespace platform
