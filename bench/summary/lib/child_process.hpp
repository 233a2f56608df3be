#pragma once
// Runs a program (no shell: the arguments go as they are) and tells how it went: exit status, wall
// time, and the peak resident memory the kernel counted for it.
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

struct ChildRun {
    bool started = false;
    bool timedOut = false;
    int exitCode = -1;   // -1 when killed by a signal
    int signal = 0;
    double wallSeconds = 0;
    double peakRssMb = 0;
};

// `quiet` sends the child's output to /dev/null; otherwise it shares the summary's.
ChildRun RunChild(const std::vector<std::string>& argv, double timeoutSeconds, bool quiet);

}  // namespace bench
