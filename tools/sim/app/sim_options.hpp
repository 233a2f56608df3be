#pragma once
// The simulator's command line, parsed and checked: absurd values are refused with a message that
// names the option.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace sim {

struct SimOptions {
    int battles = 200;     // league runs
    int league = 5;
    bool allLeagues = false;  // battle i in league 1 + i % 10 with 2 + (i / 10) % 3 fighters
    int career = 0;        // battles per career; > 0 makes this a career run
    int careers = 1;
    int onlyCareer = -1;   // play only this career of the run (replaying one)
    std::uint64_t seed = 1;
    int workers = 0;       // 0: one per core
    float capSeconds = 300;
    double wallCapSeconds = 120;
    int fighters = 4;
    int rank = 50;
    int lvAttack = 0;      // 0: what a player usually has by the league
    int lvDefense = 0;
    std::filesystem::path out;  // empty: build/sim-report/<run>
    std::filesystem::path assets;
    bool synthetic = false;
    std::optional<std::uint64_t> replay;  // one league battle from this seed, in this process
    bool worker = false;                  // internal: be a worker process
    bool quiet = false;
};

struct SimParse {
    std::optional<SimOptions> options;
    int exitCode = 0;
};
SimParse ParseSimOptions(int argc, char** argv);

}  // namespace sim
