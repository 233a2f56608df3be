#pragma once
// The parent side: a pool of worker processes that play jobs in parallel. Each worker takes one
// job at a time, so a fast worker takes the next job while a slow battle goes on elsewhere. A
// worker that stays silent longer than the wall-clock cap is killed and its battle reported as
// hung; one that dies is reported as crashed; either way a fresh worker takes over the jobs left.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/sim/battle_result.hpp"

namespace sim {

struct PoolOptions {
    int workers = 1;
    // Real seconds a worker may go without a line before it is taken for stuck.
    double wallCapSeconds = 120;
    // The worker program and its arguments (executed without a shell). When empty, the worker is
    // a forked copy of this process running `childMain` (tests).
    std::vector<std::string> argv;
    std::function<int(int inFd, int outFd)> childMain;
};

struct PoolRun {
    std::vector<BattleResult> results;  // ordered by career, then index
    int workersStarted = 0;
    int workersLost = 0;  // killed for silence or died
};

// Plays every job; `onResult` sees each result as it arrives (progress display).
PoolRun RunPool(const std::vector<nlohmann::json>& jobs, const PoolOptions& options,
                const std::function<void(const BattleResult&)>& onResult = {});

}  // namespace sim
