/*
 * Checks the event's calling order, removal by object and method or by token, and changes made to
 * the handler list while it is being raised.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/event.hpp"

using engine::Event;

namespace {
struct Listener {
    std::vector<int>* out;
    int id;
    // Encodes who was called with what: listener 2 receiving 5 records 205.
    void On(int v) { out->push_back(id * 100 + v); }
};
}  // namespace

TEST(EventTest, HandlersRunInOrderAddedAndRemoveByIdentity) {
    std::vector<int> out;
    Listener a{&out, 1}, b{&out, 2};
    Event<int> ev;
    ev.Add(&a, &Listener::On);
    ev.Add(&b, &Listener::On);
    ev.Raise(5);
    EXPECT_EQ(out, (std::vector<int>{105, 205}));
    EXPECT_TRUE(ev.Remove(&a, &Listener::On));
    EXPECT_FALSE(ev.Remove(&a, &Listener::On));
    out.clear();
    ev.Raise(1);
    EXPECT_EQ(out, (std::vector<int>{201}));
}

TEST(EventTest, RemovingDuringRaiseSkipsRemovedAndDefersAdded) {
    Event<> ev;
    std::vector<int> calls;
    Event<>::Token second = 0;
    ev.Add([&] {
        calls.push_back(1);
        ev.Remove(second);                           // removes a later one
        ev.Add([&] { calls.push_back(4); });         // runs from the next raise
    });
    second = ev.Add([&] { calls.push_back(2); });
    Event<>::Token self = 0;
    self = ev.Add([&] {
        calls.push_back(3);
        ev.Remove(self);  // removes itself
    });
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    calls.clear();
    // The first handler runs again and adds another 4, but only the one added during the previous
    // raise is called now, so a single 4 appears.
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 4}));
    ev.Clear();
    EXPECT_TRUE(ev.empty());
}
