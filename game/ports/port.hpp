#pragma once
// One installed instance per port type. The composition root installs a filled port once at
// start-up; modules read it through Current(); tests install fakes the same way and Reset() after.
// A member left empty means "nothing is connected there", which every reader handles.
#include <utility>

namespace gameplay {

template <class T>
class Port {
public:
    static const T& Current() { return slot(); }
    static void Install(T port) { slot() = std::move(port); }
    static void Reset() { slot() = T{}; }

private:
    static T& slot() {
        static T port;
        return port;
    }
};

}  // namespace gameplay
