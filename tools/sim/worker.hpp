#pragma once
// The worker side of the simulator. A worker is a process that reads jobs (one JSON object per
// line) and answers with JSON lines:
//   {"begin": {"index": 3, "seed": "...", "league": 5}}   a battle starts (careers add "career")
//   {"result": {...}}                                       its result (see battle_result.hpp)
//   {"done": 7}                                             job 7 is finished
// The "begin" line is what lets the parent name the seed of a battle whose worker stopped
// answering.
#include <cstdint>
#include <functional>

#include <nlohmann/json.hpp>

#include "tools/sim/battle_runner.hpp"

namespace sim {

nlohmann::json BattleJob(int id, const BattleSpec& spec);
nlohmann::json CareerJob(int id, int career, std::uint64_t seed, int battles, float capSeconds);

// Plays one job, writing its lines through `write`. A job that cannot be read yields a crashed
// result carrying the reason, so nothing is lost silently.
void RunJob(const nlohmann::json& job, BattleRunner& runner, const std::function<void(const nlohmann::json&)>& write);

// The worker's loop over `inFd` until it closes; answers go to `outFd`. Returns the exit code.
int WorkerMain(int inFd, int outFd, BattleRunner& runner);

// CPU seconds this process has used so far.
double ProcessCpuSeconds();

}  // namespace sim
