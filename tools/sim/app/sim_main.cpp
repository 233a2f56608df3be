/*
 * Runs the simulator in one of three ways, chosen by RunSim from the parsed options: as a worker
 * that plays jobs, as a replay of one battle in this process, or as a whole run. A whole run turns
 * the options into a list of jobs, gives them to RunPool along with the command line that starts
 * this program as a worker, and writes the report from the results. Seeds are derived from the
 * run's seed by index, so they do not depend on which worker plays a battle.
 */
#include "tools/sim/app/sim_main.hpp"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/core/log.hpp"
#include "tools/report/report.hpp"
#include "tools/sim/app/sim_options.hpp"
#include "tools/sim/seeds.hpp"
#include "tools/sim/synthetic_battle.hpp"
#include "tools/sim/worker.hpp"
#include "tools/sim/worker_pool.hpp"
#ifdef SB_SIM_HAS_GAME
#include "tools/sim/game/game_battles.hpp"
#endif

namespace sim {
namespace fs = std::filesystem;
namespace {

// Null means failure, with the reason in error. Synthetic battles are handled first, so they work
// in a build without the game too.
std::unique_ptr<BattleRunner> MakeRunner(const SimOptions& o, std::string& error) {
    if (o.synthetic) return std::make_unique<SyntheticBattles>();
#ifdef SB_SIM_HAS_GAME
    return MakeGameBattles(o.assets, error);
#else
    error = "this build has no game battle to play; --synthetic runs the simulator on synthetic battles";
    return nullptr;
#endif
}

// The link names the running binary even when argv[0] is a bare name found through PATH. That
// matters because the path goes into the workers' command line and the replay lines. If the link
// cannot be read, argv[0] is used.
fs::path SelfPath(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path(argv0) : self;
}

// Built from the kind of run, its size and its seed, for example league5-200-seed1 or
// career150x4-seed1, so the same command writes to the same folder again.
fs::path DefaultOut(const SimOptions& o) {
    std::string name = o.career > 0   ? "career" + std::to_string(o.career) + "x" + std::to_string(o.careers)
                       : o.allLeagues ? "all-leagues-" + std::to_string(o.battles)
                                      : "league" + std::to_string(o.league) + "-" + std::to_string(o.battles);
    name += "-seed" + std::to_string(o.seed);
    if (o.synthetic) name += "-synthetic";
    return fs::path("build") / "sim-report" / name;
}

int Worker(const SimOptions& o) {
    // The protocol owns the original stdout; anything else printed goes to stderr.
    int protocol = dup(1);
    // The dup has to come first, because from here on descriptor 1 leads to stderr. Both come
    // before MakeRunner, so that output printed while the runner is set up cannot land among the
    // protocol's lines.
    dup2(2, 1);
    engine::Log::SetConsole(false);
    std::string error;
    auto runner = MakeRunner(o, error);
    if (!runner) {
        std::fprintf(stderr, "slingbrawl-sim worker: %s\n", error.c_str());
        return 3;
    }
    return WorkerMain(0, protocol, *runner);
}

// Plays the battle without a pool: RunJob hands its lines to the callback below, and the wall cap
// is not used. Returns 2 when there is no runner and 1 when the battle crashed.
int Replay(const SimOptions& o) {
    std::string error;
    auto runner = MakeRunner(o, error);
    if (!runner) {
        std::fprintf(stderr, "slingbrawl-sim: %s\n", error.c_str());
        return 2;
    }
    BattleSpec spec;
    spec.seed = *o.replay;
    spec.league = o.league;
    spec.fighters = o.fighters;
    spec.capSeconds = o.capSeconds;
    spec.rank = o.rank;
    spec.lvAttack = o.lvAttack;
    spec.lvDefense = o.lvDefense;
    int code = 0;
    RunJob(BattleJob(0, spec), *runner, [&](const nlohmann::json& line) {
        if (!line.contains("result")) return;
        std::printf("%s\n", line["result"].dump(2).c_str());
        std::string why;
        // The JSON is already printed at this point; it is parsed back to get typed fields for the
        // one-line summary.
        auto r = FromJson(line["result"], why);
        if (r) {
            std::printf("battle %llu: %s after %.1f s of play (%.1f s simulated in %.3f s of CPU)\n",
                        static_cast<unsigned long long>(r->seed), ToString(r->outcome), r->length, r->simulated,
                        r->cpuSeconds);
            if (r->outcome == Outcome::Crashed) code = 1;
        }
    });
    return code;
}
}  // namespace

// Returns 2 when no runner can be made, and 1 when the report cannot be written or all battles
// crashed. Battles that were capped or hung do not make the run fail.
int RunSim(int argc, char** argv) {
    SimParse parsed = ParseSimOptions(argc, argv);
    // Missing options can also mean that help was asked for, so the exit code may be 0.
    if (!parsed.options) return parsed.exitCode;
    SimOptions o = *parsed.options;
    if (o.worker) return Worker(o);
    if (o.replay) return Replay(o);

    {
        // Fail early and once, rather than in every worker.
        std::string error;
        // The runner made here is dropped at once; each worker makes its own.
        if (!MakeRunner(o, error)) {
            std::fprintf(stderr, "slingbrawl-sim: %s\n", error.c_str());
            return 2;
        }
    }

    report::RunInfo info;
    info.mode = o.career > 0 ? "career" : "league";
    info.runner = o.synthetic ? "synthetic" : "game";
    info.seed = o.seed;
    info.fighters = o.fighters;
    info.capSeconds = o.capSeconds;
    info.wallCapSeconds = o.wallCapSeconds;
    info.program = SelfPath(argv[0]).string();

    std::vector<nlohmann::json> jobs;
    if (o.career > 0) {
        info.battles = o.career;
        info.careers = o.onlyCareer >= 0 ? 1 : o.careers;
        for (int k = 0; k < o.careers; ++k) {
            if (o.onlyCareer >= 0 && k != o.onlyCareer) continue;
            // The seed follows the career's number and the job index its place in the list. With
            // --only-career 3 the job has index 0 but the same seed that career 3 has in the full
            // run.
            jobs.push_back(CareerJob(static_cast<int>(jobs.size()), k, ChildSeed(o.seed, static_cast<std::uint64_t>(k)),
                                     o.career, o.capSeconds));
        }
    } else {
        info.league = o.league;
        info.allLeagues = o.allLeagues;
        info.battles = o.battles;
        info.rank = o.rank;
        // A level of 0 is replaced by the league's usual one here, so that the jobs and the report
        // hold the same number.
        info.lvAttack = o.lvAttack > 0 ? o.lvAttack : DefaultAttackLevel(o.league);
        info.lvDefense = o.lvDefense > 0 ? o.lvDefense : DefaultDefenseLevel(o.league);
        for (int i = 0; i < o.battles; ++i) {
            BattleSpec s;
            s.index = i;
            s.seed = ChildSeed(o.seed, static_cast<std::uint64_t>(i));
            s.league = o.league;
            s.fighters = o.fighters;
            s.capSeconds = o.capSeconds;
            s.rank = o.rank;
            s.lvAttack = info.lvAttack;
            s.lvDefense = info.lvDefense;
            if (o.allLeagues) {
                // The league changes with each battle and the number of fighters after every ten,
                // so 30 battles cover each pairing once. Battle 37 is played in league 8 with 2
                // fighters. The levels set above are replaced by those of the battle's own league.
                s.league = 1 + i % 10;
                s.fighters = 2 + (i / 10) % 3;
                s.lvAttack = DefaultAttackLevel(s.league);
                s.lvDefense = DefaultDefenseLevel(s.league);
            }
            jobs.push_back(BattleJob(i, s));
        }
    }

    PoolOptions pool;
    // hardware_concurrency may return 0 when the number of cores is unknown.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    pool.workers = o.workers > 0 ? o.workers : cores;
    pool.wallCapSeconds = o.wallCapSeconds;
    pool.argv = {info.program, "--worker"};
    // A worker parses its own command line, so the options that MakeRunner reads must be repeated
    // here. The settings of a battle travel in its job.
    if (o.synthetic) pool.argv.push_back("--synthetic");
    if (!o.assets.empty()) {
        pool.argv.push_back("--assets");
        pool.argv.push_back(o.assets.string());
    }
    info.workers = std::min<int>(pool.workers, static_cast<int>(jobs.size()));

    const int expected = o.career > 0 ? info.careers * o.career : o.battles;
    int done = 0, wins = 0, unfinished = 0, shown = 0;
    const auto start = std::chrono::steady_clock::now();
    if (!o.quiet)
        std::fprintf(stderr, "[sim] %d %s battle(s) on %d worker processes, seed %llu\n", expected, info.runner.c_str(),
                     info.workers, static_cast<unsigned long long>(o.seed));
    PoolRun run = RunPool(jobs, pool, [&](const BattleResult& r) {
        ++done;
        wins += r.outcome == Outcome::Win;
        unfinished += !Decided(r.outcome);
        // Gives about ten progress lines: with 200 battles one after every 20. Below 20 battles
        // the step is 1 and each result gets a line. The test for done == expected adds a closing
        // line when the step does not divide the total.
        const int step = std::max(1, expected / 10);
        if (!o.quiet && (done / step > shown || done == expected)) {
            shown = done / step;
            std::fprintf(stderr, "[sim] %d/%d battles: %d won, %d without a winner\n", done, expected, wins, unfinished);
        }
    });
    info.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    info.workersLost = run.workersLost;

    const fs::path out = o.out.empty() ? DefaultOut(o) : o.out;
    report::Summary summary;
    std::string error;
    // Besides writing the folder, this fills summary, which the lines printed below and the exit
    // code rely on.
    if (!report::WriteReport(out, info, run.results, summary, error)) {
        std::fprintf(stderr, "slingbrawl-sim: %s\n", error.c_str());
        return 1;
    }
    std::printf("report: %s\n", (out / "summary.md").string().c_str());
    std::printf("battles %d: won %d, lost %d, capped %d, hung %d, crashed %d; player win rate %.1f %%\n",
                summary.battles, summary.count(Outcome::Win), summary.count(Outcome::Loss),
                summary.count(Outcome::Capped), summary.count(Outcome::Hung), summary.count(Outcome::Crashed),
                summary.winRate() * 100);
    std::printf("length: mean %.1f s, median %.1f s; %.0f simulated seconds per CPU second; %.1f s wall\n",
                summary.length.mean, summary.length.median, summary.speedup(), info.wallSeconds);
    for (const report::CareerLine& c : summary.careers)
        std::printf("career %d: %d battles, %d won, league %d rank %d, attack %d defence %d\n", c.career, c.battles,
                    c.wins, c.finalLeague, c.finalRank, c.lvAttack, c.lvDefense);
    for (const report::Unfinished& u : summary.unfinished)
        std::printf("%s: battle %d seed %llu: %s\n", ToString(u.outcome), u.index, static_cast<unsigned long long>(u.seed),
                    report::ReplayCommand(info, u).c_str());
    // A run where nothing could be played is a failure; stuck battles are findings, not failures.
    return summary.battles > 0 && summary.count(Outcome::Crashed) == summary.battles ? 1 : 0;
}

}  // namespace sim
