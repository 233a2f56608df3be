/*
 * Plays a list of jobs on several child processes and collects their results. Each worker is
 * connected by two pipes and holds one job at a time; its done line brings it the next one, or
 * closes its input when none are left. The loop in RunPool polls the output pipes, then looks for
 * workers silent too long, then replaces lost ones while jobs wait. A job held by a worker that
 * dies or hangs is reported as a failed battle. At the end the idle workers are reaped and the
 * results sorted, as they arrive in order of finishing.
 */
#include "tools/sim/worker_pool.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/log.hpp"

namespace sim {
namespace {
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// What the worker's latest begin line said; career is set only for a career's battle.
struct Begun {
    int index = 0;
    std::uint64_t seed = 0;
    int league = 1;
    std::optional<int> career;
};

// Copies share the same descriptors and there is no destructor, so whoever removes a worker from
// the list must call Close and see that its pid is reaped.
struct Worker {
    pid_t pid = -1;
    int toChild = -1;
    int fromChild = -1;
    std::string buffer;
    std::optional<json> job;     // the job it plays
    std::optional<Begun> begun;  // the battle it plays, until its result arrives
    Clock::time_point lastHeard;
};

// With SIGPIPE ignored in RunPool, writing to a dead worker returns false here instead of ending
// the process.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<Worker> Spawn(const PoolOptions& o) {
    int in[2], out[2];
    // Close-on-exec keeps these ends out of every other worker started by exec. The copies made by
    // dup2 below lose the flag, so the worker's own input and output survive.
    if (pipe2(in, O_CLOEXEC) != 0) return std::nullopt;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return std::nullopt;
    }
    // Built before the fork, so the child allocates nothing between fork and exec. The pointers
    // stay valid because the options outlive the call.
    std::vector<char*> argv;
    for (const std::string& a : o.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
        return std::nullopt;
    }
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        if (!o.argv.empty()) {
            // Returns only on failure; 127 is the shell's usual status for a command that could
            // not be run. Using _exit avoids flushing output buffers copied from the parent.
            execv(argv[0], argv.data());
            _exit(127);
        }
        // Without an exec nothing closes the pipes of the other workers this copy inherited; one
        // left open would keep a sibling from ever seeing the end of its input.
        close_range(3, ~0u, 0);
        _exit(o.childMain ? o.childMain(0, 1) : 1);
    }
    // The parent must drop the child's ends: with its own copy of out[1] open it would never read
    // the end of output when the worker dies.
    close(in[0]);
    close(out[1]);
    Worker w;
    w.pid = pid;
    w.toChild = in[1];
    w.fromChild = out[0];
    w.lastHeard = Clock::now();
    return w;
}

std::string DescribeExit(int status) {
    if (WIFEXITED(status)) return "the worker exited with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return std::string("the worker was killed by signal ") + strsignal(WTERMSIG(status));
    return "the worker stopped";
}

std::uint64_t SeedOf(const json& j) {
    const json& s = j.at("seed");
    return s.is_string() ? std::stoull(s.get<std::string>()) : s.get<std::uint64_t>();
}

// The battle a lost worker was playing: the one it announced, else the job's first battle.
BattleResult LostBattle(const Worker& w, Outcome outcome, const std::string& why) {
    BattleResult r;
    r.outcome = outcome;
    r.note = why;
    if (w.begun) {
        r.index = w.begun->index;
        r.seed = w.begun->seed;
        r.league = w.begun->league;
        if (w.begun->career) {
            CareerStep s;
            s.career = *w.begun->career;
            // The index counts from 0 and the career step from 1, so index 4 is battle 5.
            s.battle = r.index + 1;
            s.league = r.league;
            r.career = s;
        }
    } else if (w.job) {
        r.index = w.job->value("index", 0);
        r.league = w.job->value("league", 1);
        try {
            // Before its first begin line only a career's own seed is known, which is no battle's
            // seed, so 0 is reported. An unreadable seed keeps the default.
            r.seed = w.job->value("kind", "") == "career" ? 0 : SeedOf(*w.job);
        } catch (const std::exception&) {
        }
    }
    if (w.job && w.job->value("kind", "") == "career") r.note += "; the rest of this career was not played";
    return r;
}

void Close(Worker& w) {
    if (w.toChild >= 0) close(w.toChild);
    if (w.fromChild >= 0) close(w.fromChild);
    // Marking both as closed makes a second call do nothing, rather than close a number that has
    // since been given to another file.
    w.toChild = w.fromChild = -1;
}
}  // namespace

PoolRun RunPool(const std::vector<json>& jobs, const PoolOptions& options,
                const std::function<void(const BattleResult&)>& onResult) {
    PoolRun run;
    // A worker that dies while we write to it must not take the parent down.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous {};
    // Workers are forked while this holds, and an ignored signal stays ignored across exec, so a
    // worker whose reader is gone gets a write error too.
    sigaction(SIGPIPE, &ignore, &previous);

    std::deque<json> pending(jobs.begin(), jobs.end());
    std::vector<Worker> workers;
    std::vector<pid_t> finished;  // told to end, not reaped yet
    // No more workers than jobs, and at least one: 8 workers for 3 jobs gives 3. With no jobs none
    // is started, as topUp also needs a pending one.
    const int wanted = std::max(1, std::min<int>(options.workers, static_cast<int>(jobs.size())));
    // Counted over the whole run and not reset by a success, so the third failure ends all further
    // starts.
    int spawnFailures = 0;

    auto deliver = [&](BattleResult r) {
        if (onResult) onResult(r);
        run.results.push_back(std::move(r));
    };
    // Returns false in two cases that the caller tells apart by w.job: empty when nothing was
    // pending, set when the write failed. In the second case the job stays with the worker, whose
    // closed pipe is then noticed by the poll loop and reported.
    auto assign = [&](Worker& w) {
        if (pending.empty()) return false;
        w.job = pending.front();
        pending.pop_front();
        w.begun.reset();
        // The silence clock starts anew with each job.
        w.lastHeard = Clock::now();
        if (!WriteAll(w.toChild, w.job->dump() + "\n")) return false;
        return true;
    };
    auto topUp = [&] {
        while (static_cast<int>(workers.size()) < wanted && !pending.empty() && spawnFailures < 3) {
            auto w = Spawn(options);
            if (!w) {
                ++spawnFailures;
                engine::Log::Error("sim: cannot start a worker process: {}", std::strerror(errno));
                continue;
            }
            ++run.workersStarted;
            workers.push_back(std::move(*w));
            assign(workers.back());
        }
    };
    // Ends a worker; a job it still held is reported and not retried (the same seed would only
    // do the same again).
    auto lose = [&](std::size_t i, Outcome outcome, const std::string& why) {
        Worker& w = workers[i];
        if (w.job) deliver(LostBattle(w, outcome, why));
        ++run.workersLost;
        Close(w);
        workers.erase(workers.begin() + static_cast<std::ptrdiff_t>(i));
    };

    topUp();
    while (!workers.empty()) {
        std::vector<pollfd> fds;
        for (Worker& w : workers) fds.push_back({w.fromChild, POLLIN, 0});
        // The timeout of 100 ms lets the silence check below run even when no worker writes
        // anything.
        int ready = poll(fds.data(), fds.size(), 100);
        if (ready < 0 && errno != EINTR) break;
        // Going from the last to the first, an erase moves only workers already handled, so fds[i]
        // still matches workers[i].
        for (std::size_t i = workers.size(); i-- > 0;) {
            Worker& w = workers[i];
            if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
                char chunk[65536];
                ssize_t n = ::read(w.fromChild, chunk, sizeof chunk);
                if (n > 0) {
                    w.buffer.append(chunk, static_cast<std::size_t>(n));
                    // Any output counts as a sign of life, so the cap limits the silence between
                    // lines and not the length of a whole career.
                    w.lastHeard = Clock::now();
                } else if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
                    int status = 0;
                    // Needed both to leave no zombie and to get the status that DescribeExit puts
                    // into words.
                    waitpid(w.pid, &status, 0);
                    if (w.job) {
                        lose(i, Outcome::Crashed, DescribeExit(status));
                    } else {
                        Close(w);
                        workers.erase(workers.begin() + static_cast<std::ptrdiff_t>(i));
                    }
                    continue;
                }
                std::size_t nl;
                while ((nl = w.buffer.find('\n')) != std::string::npos) {
                    std::string line = w.buffer.substr(0, nl);
                    w.buffer.erase(0, nl + 1);
                    json msg = json::parse(line, nullptr, false);
                    if (msg.is_discarded() || !msg.is_object()) {
                        // Stray text on the worker's output is logged, cut to 200 characters, and
                        // skipped; the job goes on.
                        engine::Log::Warning("sim: a worker wrote a line that is not a record: {}", line.substr(0, 200));
                        continue;
                    }
                    if (msg.contains("begin")) {
                        const json& b = msg["begin"];
                        Begun g;
                        g.index = b.value("index", 0);
                        g.seed = SeedOf(b);
                        g.league = b.value("league", 1);
                        if (b.contains("career")) g.career = b["career"].get<int>();
                        w.begun = g;
                    } else if (msg.contains("result")) {
                        std::string error;
                        auto r = FromJson(msg["result"], error);
                        if (r) {
                            deliver(std::move(*r));
                        } else {
                            // A result that cannot be read still yields one, with index and seed
                            // taken from the begin line.
                            BattleResult bad = LostBattle(w, Outcome::Crashed, "unreadable result: " + error);
                            deliver(std::move(bad));
                        }
                        w.begun.reset();
                    } else if (msg.contains("done")) {
                        // Cleared before assign, because an empty job after a failed assign is
                        // what shows that nothing is left to do.
                        w.job.reset();
                        w.begun.reset();
                        if (!assign(w) && !w.job) {
                            // Nothing left for it: closing its input lets it end.
                            Close(w);
                            finished.push_back(w.pid);
                            workers.erase(workers.begin() + static_cast<std::ptrdiff_t>(i));
                            // The erase has made w invalid, so the loop over its lines has to end
                            // here.
                            break;
                        }
                    }
                }
            }
        }
        const auto now = Clock::now();
        for (std::size_t i = workers.size(); i-- > 0;) {
            Worker& w = workers[i];
            if (!w.job) continue;
            const double silent = std::chrono::duration<double>(now - w.lastHeard).count();
            if (silent > options.wallCapSeconds) {
                // SIGKILL cannot be caught or ignored, so even a worker stuck in a loop ends and
                // the waitpid that follows gets its status.
                kill(w.pid, SIGKILL);
                int status = 0;
                waitpid(w.pid, &status, 0);
                lose(i, Outcome::Hung,
                     "no answer for " + std::to_string(static_cast<int>(options.wallCapSeconds)) +
                         " real seconds; the worker was killed");
            }
        }
        // Fills the places of lost workers before the loop's condition is tested, so the loss of
        // the last worker does not end the run while jobs wait.
        topUp();
    }
    // Jobs nobody could take (workers would not start).
    for (const json& j : pending) {
        Worker none;
        none.job = j;
        deliver(LostBattle(none, Outcome::Crashed, "no worker process could be started"));
    }
    // Idle workers end when their input closes; one that does not within a moment is ended.
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!finished.empty()) {
        for (std::size_t i = finished.size(); i-- > 0;) {
            int status = 0;
            // Zero means still running. An error is dropped from the list as well, or the loop
            // would wait for a process that cannot be reaped.
            if (waitpid(finished[i], &status, WNOHANG) != 0) finished.erase(finished.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (finished.empty()) break;
        // The five seconds are shared by all idle workers, not given to each.
        if (Clock::now() > deadline) {
            for (pid_t pid : finished) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
            break;
        }
        usleep(2000);
    }
    // Restored only now, after the last write to a worker.
    sigaction(SIGPIPE, &previous, nullptr);

    std::stable_sort(run.results.begin(), run.results.end(), [](const BattleResult& a, const BattleResult& b) {
        // Single battles count as career -1 and so come first, by index; careers follow by number,
        // each in battle order. Equal entries keep the order they arrived in.
        int ca = a.career ? a.career->career : -1, cb = b.career ? b.career->career : -1;
        return ca != cb ? ca < cb : a.index < b.index;
    });
    return run;
}

}  // namespace sim
