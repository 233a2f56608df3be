/*
 * Starts a program with fork and execv, polls until it ends or its time is up, and fills a
 * ChildRun from the exit status and the usage that wait4 returns.
 */
#include "bench/summary/lib/child_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace bench {

ChildRun RunChild(const std::vector<std::string>& argv, double timeoutSeconds, bool quiet) {
    ChildRun run;
    if (argv.empty()) return run;
    std::vector<char*> args;
    // The pointers lead into argv's own strings, which outlive the execv call.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid < 0) return run;
    if (pid == 0) {
        if (quiet) {
            int null = open("/dev/null", O_RDWR);
            if (null >= 0) {
                dup2(null, 1);
                dup2(null, 2);
            }
        }
        execv(args[0], args.data());
        // Reached only when execv fails. _exit leaves the parent's copied stdio buffers unflushed,
        // so nothing is printed twice.
        _exit(127);
    }
    run.started = true;
    int status = 0;
    rusage usage{};
    for (;;) {
        pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (elapsed > timeoutSeconds) {
            kill(pid, SIGKILL);
            // A blocking wait after the kill reaps the child and still collects its usage.
            wait4(pid, &status, 0, &usage);
            run.timedOut = true;
            break;
        }
        // The pause keeps the polling cheap and can add about half a millisecond to wallSeconds.
        usleep(500);
    }
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    // 127 is what the child returns above when execv fails.
    if (run.exitCode == 127) run.started = false;
    return run;
}

}  // namespace bench
