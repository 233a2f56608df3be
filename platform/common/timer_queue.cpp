/*
 * Holds callbacks in an unsorted list; At stamps each with a rising id, which breaks ties, and
 * RunDue searches for the earliest each time round.
 */
#include "platform/common/timer_queue.hpp"

#include <algorithm>

namespace platform {

TimerQueue::Id TimerQueue::At(double when, std::function<void()> fn) {
    _items.push_back(Item{when, ++_next, std::move(fn)});
    return _next;
}

bool TimerQueue::Cancel(Id id) {
    return std::erase_if(_items, [id](const Item& i) { return i.id == id; }) > 0;
}

int TimerQueue::RunDue(double now) {
    int ran = 0;
    for (;;) {
        auto it = std::min_element(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
            return a.when != b.when ? a.when < b.when : a.id < b.id;
        });
        if (it == _items.end() || it->when > now) return ran;
        // Moved out and erased before the call, because the callback may add or cancel items and
        // so invalidate the iterator.
        auto fn = std::move(it->fn);
        _items.erase(it);
        fn();
        ++ran;
    }
}

}  // namespace platform
