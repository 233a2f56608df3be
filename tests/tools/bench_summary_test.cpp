// The benchmarks' summary: the budget lines `make bench` ends with, and the counters it reads from
// Google Benchmark's output.
#include <gtest/gtest.h>

#include <regex>

#include "bench/summary/lib/bench_results.hpp"
#include "bench/summary/lib/budget.hpp"

namespace {
using namespace bench;

TEST(BudgetLineTest, OneLineInTheExactFormatWithTheRightVerdict) {
    struct Case {
        const char* name;
        double limit;
        // True when the limit is a floor, false when it is a ceiling: 999.6 under a floor of 1000
        // is over, 87.25 under a ceiling of 150 is ok.
        bool atLeast;
        // Empty when there is no figure; the line then shows n/a and the verdict is over, so an
        // unmeasured budget cannot pass.
        std::optional<double> measured;
        const char* line;
    } cases[] = {
        {"sim_speedup_x", 1000, true, 1450.4, "BUDGET sim_speedup_x 1450 1000 ok"},
        {"sim_speedup_x", 1000, true, 999.6, "BUDGET sim_speedup_x 1000 1000 over"},  // shown rounded, judged exact
        {"sim_speedup_x", 1000, true, 1000, "BUDGET sim_speedup_x 1000 1000 ok"},
        {"physics_overhead_x", 1.5, false, 1.5, "BUDGET physics_overhead_x 1.5 1.5 ok"},
        {"physics_overhead_x", 1.5, false, 4.6504, "BUDGET physics_overhead_x 4.65 1.5 over"},
        {"allocs_per_frame", 0, false, 0, "BUDGET allocs_per_frame 0 0 ok"},
        {"allocs_per_frame", 0, false, 0.004, "BUDGET allocs_per_frame 0 0 over"},
        {"peak_rss_mb", 150, false, 87.25, "BUDGET peak_rss_mb 87.25 150 ok"},
        {"startup_ms", 150, false, std::nullopt, "BUDGET startup_ms n/a 150 over"},
    };
    // Only the measured value may be n/a, and names are limited to lower-case letters and
    // underscores, so a budget with a digit in its name would fail here.
    const std::regex format(R"(BUDGET [a-z_]+ (\d+(\.\d+)?|n/a) \d+(\.\d+)? (ok|over))");
    for (const Case& c : cases) {
        Budget b{c.name, "", c.limit, c.atLeast, c.measured, ""};
        EXPECT_EQ(BudgetLine(b), c.line);
        EXPECT_TRUE(std::regex_match(BudgetLine(b), format)) << BudgetLine(b);
    }
    // Every budget of the architecture is there, with its limit.
    std::vector<std::string> names;
    // Name, limit and order are all compared. These are the real limits; the table above has its
    // own inputs, such as 1000 for sim_speedup_x where this list has 1500.
    for (const Budget& b : ArchitectureBudgets()) names.push_back(b.name + "=" + FormatNumber(b.limit));
    EXPECT_EQ(names, (std::vector<std::string>{"sim_speedup_x=1500", "physics_overhead_x=2", "allocs_per_frame=0",
                                               "allocs_worst_frame=2", "draw_calls_per_frame=30", "startup_ms=150",
                                               "peak_rss_mb=150"}));
}

TEST(BenchResultsTest, CountersByBenchmarkWithTheMeanOfRepetitions) {
    auto j = nlohmann::json::parse(R"({"benchmarks": [
        {"name": "BM_A/iterations:12", "run_name": "BM_A/iterations:12", "run_type": "iteration",
         "iterations": 12, "real_time": 5.0, "cpu_time": 4.0, "time_unit": "ms", "sim_speedup_x": 812.5},
        {"name": "BM_B_mean", "run_name": "BM_B", "run_type": "aggregate", "aggregate_name": "mean",
         "iterations": 7, "cpu_time": 3.0, "allocs_per_step": 0.5},
        {"name": "BM_B_stddev", "run_name": "BM_B", "run_type": "aggregate", "aggregate_name": "stddev",
         "iterations": 7, "cpu_time": 0.1, "allocs_per_step": 0.01},
        {"name": "BM_C", "run_name": "BM_C", "run_type": "iteration", "error_occurred": true, "x": 1}
    ]})");
    BenchResults r = ReadBenchResults(j);
    // The benchmark is looked up without its suffix: BM_A/iterations:12 answers to BM_A.
    EXPECT_EQ(Find(r, "BM_A", "sim_speedup_x"), 812.5);
    EXPECT_EQ(Find(r, "BM_A", "cpu_time"), 4.0);
    // Of BM_B's two aggregate rows the mean counts, 0.5, and not the 0.01 of the stddev row.
    EXPECT_EQ(Find(r, "BM_B", "allocs_per_step"), 0.5);
    EXPECT_FALSE(Find(r, "BM_A", "iterations"));
    EXPECT_FALSE(Find(r, "BM_C", "x"));  // a failed benchmark has no figures
    // Names have to match whole, so the prefix BM finds nothing.
    EXPECT_FALSE(Find(r, "BM", "sim_speedup_x"));
    EXPECT_TRUE(ReadBenchResults(nlohmann::json::parse("[]")).empty());

    // What Google Benchmark writes for the spread of a counter that is always 0.
    auto odd = ParseBenchOutput(R"({"benchmarks": [{"name": "BM_D_cv", "run_name": "BM_D", "run_type": "aggregate",
        "aggregate_name": "cv", "allocs": NaN, "x": -inf}, {"name": "BM_D_mean", "run_name": "BM_D",
        "run_type": "aggregate", "aggregate_name": "mean", "allocs": 0}]})");
    // NaN and -inf are not valid JSON, yet they must not cost the whole output: the mean row after
    // them still has to be read.
    ASSERT_FALSE(odd.is_discarded());
    EXPECT_EQ(Find(ReadBenchResults(odd), "BM_D", "allocs"), 0.0);
    // Unreadable text comes back as a discarded value instead of an exception, so callers have to
    // test for it.
    EXPECT_TRUE(ParseBenchOutput("not json").is_discarded());
}

}  // namespace
