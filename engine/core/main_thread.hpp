#pragma once
// Worker threads hand their continuations to the main thread here; the frame loop runs them at the
// start of each frame, before input, in the order they were posted.
#include <functional>

namespace engine {

class MainThread {
public:
    static void Post(std::function<void()> fn);  // thread-safe
    static int Drain();                           // main thread only; returns how many ran
    static bool IsMainThread();
    static void BindToThisThread();               // the thread that runs the frame loop
};

}  // namespace engine
