// The simulator's harness: results survive the trip between processes, every battle's numbers
// depend on its seed only (not on the worker or the order), and battles without a winner come
// back with the seed that replays them, whether they hit the cap, hung or crashed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <set>

#include "tools/report/report.hpp"
#include "tools/sim/seeds.hpp"
#include "tools/sim/synthetic_battle.hpp"
#include "tools/sim/worker.hpp"
#include "tools/sim/worker_pool.hpp"

namespace {
using namespace sim;
using nlohmann::json;

std::vector<json> LeagueJobs(int count, std::uint64_t runSeed) {
    std::vector<json> jobs;
    for (int i = 0; i < count; ++i) {
        BattleSpec s;
        s.index = i;
        s.seed = ChildSeed(runSeed, static_cast<std::uint64_t>(i));
        s.league = 3;
        jobs.push_back(BattleJob(i, s));
    }
    return jobs;
}

// Worker processes forked from the test, playing synthetic battles.
PoolOptions SyntheticPool(int workers, double stuckChance = 0.02) {
    PoolOptions o;
    o.workers = workers;
    o.wallCapSeconds = 30;
    o.childMain = [stuckChance](int in, int out) {
        SyntheticBattles runner(stuckChance);
        return WorkerMain(in, out, runner);
    };
    return o;
}

// Results without the CPU time, which no two runs share.
std::vector<json> Comparable(std::vector<BattleResult> results) {
    std::vector<json> out;
    for (BattleResult& r : results) {
        r.cpuSeconds = 0;
        out.push_back(ToJson(r));
    }
    return out;
}

TEST(SimSeedsTest, EachBattleHasItsOwnSeedFromTheRunSeed) {
    std::set<std::uint64_t> seen;
    for (std::uint64_t i = 0; i < 1000; ++i) seen.insert(ChildSeed(1, i));
    EXPECT_EQ(seen.size(), 1000u);
    EXPECT_EQ(ChildSeed(1, 7), ChildSeed(1, 7));
    EXPECT_NE(ChildSeed(1, 7), ChildSeed(2, 7));
    EXPECT_NE(ChildSeed(0, 0), 0u);
}

TEST(SimResultTest, ResultsRoundTripThroughJsonIncludingFullSeeds) {
    SyntheticBattles runner;
    BattleSpec spec;
    spec.seed = 0xFEDCBA9876543210ull;  // beyond what a JSON double holds exactly
    BattleResult r = runner.PlayLeagueBattle(spec);
    r.cpuSeconds = 0.25;
    r.career = CareerStep{2, 17, 4, 33, 240, 1200, 9, 8};
    std::string error;
    auto back = FromJson(json::parse(ToJson(r).dump()), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, r);

    for (const char* bad : {R"([1,2])", R"({"index":0,"seed":"12x","league":1,"outcome":"win"})",
                            R"({"index":0,"seed":"1","league":1,"outcome":"draw"})",
                            R"({"index":0,"seed":"1","league":1,"outcome":"win","knock_outs":[{"victim":1,"cause":"magic"}]})"}) {
        EXPECT_FALSE(FromJson(json::parse(bad), error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

TEST(SimPoolTest, ResultsDependOnTheSeedsOnlyNotOnWorkersOrOrder) {
    const auto jobs = LeagueJobs(40, 11);
    PoolRun one = RunPool(jobs, SyntheticPool(1));
    PoolRun four = RunPool(jobs, SyntheticPool(4));
    ASSERT_EQ(one.results.size(), 40u);
    EXPECT_EQ(Comparable(one.results), Comparable(four.results));
    for (std::size_t i = 0; i < one.results.size(); ++i) {
        EXPECT_EQ(one.results[i].index, static_cast<int>(i));
        EXPECT_EQ(one.results[i].seed, ChildSeed(11, i));
    }
    // A battle played alone, in this process, from its seed gives what the pool reported.
    SyntheticBattles alone;
    BattleSpec s;
    s.index = 23;
    s.seed = ChildSeed(11, 23);
    s.league = 3;
    BattleResult again = alone.PlayLeagueBattle(s);
    EXPECT_EQ(Comparable({again}), Comparable({four.results[23]}));
}

TEST(SimPoolTest, CappedBattlesAreCountedAndListedWithTheirReplay) {
    PoolRun run = RunPool(LeagueJobs(6, 5), SyntheticPool(2, /*stuckChance=*/1.0));
    report::Summary s = report::Summarize(run.results);
    EXPECT_EQ(s.count(Outcome::Capped), 6);
    ASSERT_EQ(s.unfinished.size(), 6u);
    report::RunInfo info;
    info.mode = "league";
    info.runner = "synthetic";
    info.seed = 5;
    info.program = "slingbrawl-sim";
    info.capSeconds = 300;
    const std::string md = report::Markdown(info, s, {}, {});
    for (const report::Unfinished& u : s.unfinished) {
        EXPECT_EQ(u.outcome, Outcome::Capped);
        EXPECT_EQ(u.seed, ChildSeed(5, static_cast<std::uint64_t>(u.index)));
        const std::string replay = report::ReplayCommand(info, u);
        EXPECT_NE(replay.find("--replay " + std::to_string(u.seed)), std::string::npos) << replay;
        EXPECT_NE(md.find(replay), std::string::npos);
    }
}

// A worker that announces a battle and then never answers, or dies in the middle of one.
int SilentWorker(int in, int out) {
    std::string line;
    char c;
    while (read(in, &c, 1) == 1 && c != '\n') line += c;
    if (line.empty()) return 0;
    json job = json::parse(line);
    std::string begin = json{{"begin", {{"index", job["index"]}, {"seed", job["seed"]}, {"league", job["league"]}}}}.dump() + "\n";
    (void)!write(out, begin.data(), begin.size());
    if (job["index"].get<int>() == 1) _exit(9);
    for (;;) pause();
}

TEST(SimPoolTest, SilentWorkersAreKilledAndDeadOnesReportedWithTheBattleTheyPlayed) {
    PoolOptions o;
    o.workers = 2;
    o.wallCapSeconds = 0.5;
    o.childMain = SilentWorker;
    const auto jobs = LeagueJobs(2, 99);
    PoolRun run = RunPool(jobs, o);
    ASSERT_EQ(run.results.size(), 2u);
    EXPECT_EQ(run.results[0].outcome, Outcome::Hung);
    EXPECT_EQ(run.results[0].seed, ChildSeed(99, 0));
    EXPECT_EQ(run.results[1].outcome, Outcome::Crashed);
    EXPECT_EQ(run.results[1].seed, ChildSeed(99, 1));
    EXPECT_NE(run.results[1].note.find("status 9"), std::string::npos) << run.results[1].note;
    EXPECT_EQ(run.workersLost, 2);
}

}  // namespace
