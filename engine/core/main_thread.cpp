/*
 * Keeps a mutex-guarded queue that any thread may append to, and runs its contents on the thread
 * that calls Drain.
 */
#include "engine/core/main_thread.hpp"

#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
std::thread::id g_mainId = std::this_thread::get_id();
}  // namespace

void MainThread::Post(std::function<void()> fn) {
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(fn));
}

int MainThread::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(g_mutex);
        // Taking the whole queue lets the functions run unlocked, so they may call Post
        // themselves; what they post waits for the next Drain.
        batch.swap(g_queue);
    }
    for (auto& fn : batch) fn();
    return static_cast<int>(batch.size());
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == g_mainId; }
void MainThread::BindToThisThread() { g_mainId = std::this_thread::get_id(); }

}  // namespace engine
