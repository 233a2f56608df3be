#pragma once
// The report folder of a simulator run:
//   results.jsonl   one battle result per line (battle_result.hpp)
//   summary.json    the figures of summary.hpp and how the run was made
//   summary.md      the same for people, with the plots and the replay line of every battle
//                   that ended without a winner
//   plots/          PNG pictures with the data and gnuplot scripts behind them
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/report/plots.hpp"
#include "tools/report/summary.hpp"

namespace sim::report {

struct RunInfo {
    std::string mode;    // "league" or "career"
    std::string runner;  // "game" or "synthetic"
    std::uint64_t seed = 0;
    int league = 0;     // league runs
    bool allLeagues = false;  // a league run spread over leagues 1-10 and 2-4 fighters
    int battles = 0;    // asked for (per career in career runs)
    int careers = 0;
    int fighters = 4;
    int lvAttack = 0, lvDefense = 0, rank = 0;
    int workers = 0;
    float capSeconds = 0;
    double wallCapSeconds = 0;
    double wallSeconds = 0;
    int workersLost = 0;
    std::string program;  // the simulator's path, for the replay lines
};

// The command line that plays one unfinished battle again, alone and in this process.
std::string ReplayCommand(const RunInfo& info, const Unfinished& u);

std::string Markdown(const RunInfo& info, const Summary& s, const std::vector<Plot>& plots,
                     const std::vector<std::string>& problems);

// Writes the whole folder; false with `error` when the folder or a file cannot be written.
// Plot problems (no gnuplot) do not fail the report: they are listed in it.
bool WriteReport(const std::filesystem::path& folder, const RunInfo& info, const std::vector<BattleResult>& results,
                 Summary& summary, std::string& error);

}  // namespace sim::report
