#pragma once
// Callbacks due at a moment of the engine's real time. The local backends run their simulated
// latencies here so that a stepped run (tests, --fast) plays out the same way every time.
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class TimerQueue {
public:
    using Id = std::uint64_t;
    Id At(double when, std::function<void()> fn);
    bool Cancel(Id id);
    // Runs every callback due at `now`, earliest first (ties in the order scheduled). Callbacks may
    // schedule or cancel others; one scheduled for `now` or earlier runs in this same call.
    int RunDue(double now);
    std::size_t size() const { return _items.size(); }
    void Clear() { _items.clear(); }

private:
    struct Item {
        double when;
        Id id;
        std::function<void()> fn;
    };
    std::vector<Item> _items;
    Id _next = 0;
};

}  // namespace platform
