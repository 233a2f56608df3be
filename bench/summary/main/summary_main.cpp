// slingbrawl-bench: what `make bench` runs. It runs every benchmark executable of the build tree it
// sits in (each writes its figures as JSON too), measures the game's start-up and peak memory by
// running the game itself headless, and ends with each budget of the architecture beside its
// figure, one "BUDGET <name> <measured> <limit> <ok|over>" line per budget.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bench/summary/lib/bench_results.hpp"
#include "bench/summary/lib/budget.hpp"
#include "bench/summary/lib/child_process.hpp"

namespace fs = std::filesystem;
using namespace bench;

namespace {

// The link in /proc gives the real location whatever the working directory or PATH; argv[0] made
// absolute is only the fallback.
fs::path SelfDir(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return (ec ? fs::absolute(argv0) : self).parent_path();
}

// Every benchmark executable below `dir`: files named bench_* that may be executed.
std::vector<fs::path> FindBenches(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    // With an error code the walk does not throw on a folder it cannot read; an error that stops
    // the walk leaves the benches found so far.
    for (auto it = fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const fs::path& p = it->path();
        // CMake keeps its intermediate files in these folders, so the walk does not go down into
        // them.
        if (it->is_directory(ec) && p.filename() == "CMakeFiles") {
            it.disable_recursion_pending();
            continue;
        }
        // The extension test drops by-products that share the prefix, such as a bench_x.cmake
        // beside the executable.
        if (!it->is_regular_file(ec) || p.filename().string().rfind("bench_", 0) != 0 || p.has_extension()) continue;
        if (access(p.c_str(), X_OK) == 0) out.push_back(p);
    }
    // Directory order is unspecified; sorting gives the same running order each time.
    std::sort(out.begin(), out.end());
    return out;
}

// Takes a copy because it sorts. With an even count it returns the upper of the two middle values:
// index 2 of four.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// mkdtemp creates the folder and writes its unique name over the six X in place. An empty path
// means it failed; otherwise the caller has to delete the folder.
fs::path TempDir(const char* what) {
    std::string pattern = (fs::temp_directory_path() / (std::string("slingbrawl-bench-") + what + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// The data folder decides what kind of start is measured: an empty one gives a fresh install, one
// used before a returning player's start. The seed is fixed so that runs are comparable.
std::vector<std::string> GameRun(const fs::path& game, const fs::path& data, const char* quitAfter, bool aiPlayer) {
    std::vector<std::string> argv = {game.string(), "--headless", "--fast", "--seed", "1",
                                     "--quit-after", quitAfter, "--data-dir", data.string()};
    if (aiPlayer) argv.push_back("--ai-player");
    return argv;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::printf("usage: slingbrawl-bench [bench_name ...]\n"
                        "Runs the benchmark executables of this build (all, or the ones named), measures the game's\n"
                        "start-up and peak memory, and prints every budget beside its figure.\n");
            return 0;
        }
        // Any other argument is taken as a name to run, either a benchmark executable or
        // "slingbrawl" for the measurements of the game itself.
        only.push_back(a);
    }
    // The build tree is the parent of this program's folder: from /b/bench the game is looked for
    // at /b/app/slingbrawl and the reports go to /b/bench-results.
    const fs::path benchDir = SelfDir(argv[0]);
    const fs::path buildDir = benchDir.parent_path();
    const fs::path resultsDir = buildDir / "bench-results";
    std::error_code ec;
    fs::create_directories(resultsDir, ec);

    // Counters by executable file name, then by benchmark; an executable that failed has no entry,
    // and its budgets stay without figures.
    std::map<std::string, BenchResults> results;
    std::vector<std::string> problems;
    for (const fs::path& exe : FindBenches(benchDir)) {
        const std::string name = exe.filename().string();
        if (!only.empty() && std::find(only.begin(), only.end(), name) == only.end()) continue;
        std::printf("\n=== %s ===\n", name.c_str());
        // The child writes to the same output, so without the flush this heading could appear
        // after the child's lines when stdout is a pipe or a file.
        std::fflush(stdout);
        const fs::path json = resultsDir / (name + ".json");
        // An old report must go first, or a benchmark that exits with 0 without writing one would
        // be credited with the figures of an earlier run.
        fs::remove(json, ec);
        // The benchmark may take up to half an hour, and its console output is shown as it runs.
        ChildRun run = RunChild({exe.string(), "--benchmark_out=" + json.string(), "--benchmark_out_format=json"}, 1800,
                                false);
        // A child killed by a signal keeps exitCode at -1, so the last test catches crashes too.
        if (!run.started || run.timedOut || run.exitCode != 0) {
            problems.push_back(fmt::format("{} {}", name,
                                           !run.started ? "could not be started"
                                           : run.timedOut ? "ran out of time and was stopped"
                                                          : fmt::format("failed (exit {}, signal {})", run.exitCode, run.signal)));
            continue;
        }
        std::ifstream in(json);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        nlohmann::json j = ParseBenchOutput(text);
        // A missing or empty report reads as empty text, which is not JSON, and ends up here as
        // well.
        if (j.is_discarded()) {
            problems.push_back(name + " wrote no readable results");
            continue;
        }
        results[name] = ReadBenchResults(j);
    }

    std::vector<Budget> budgets = ArchitectureBudgets();
    // Hands out a reference into budgets, so assignments through it change the list printed at the
    // end. The name must be spelled as in ArchitectureBudgets, since an unknown one yields the
    // first budget.
    auto budget = [&](const std::string& n) -> Budget& {
        for (Budget& b : budgets)
            if (b.name == n) return b;
        return budgets.front();
    };
    // Gives nullopt both when the executable has no results and when the counter is absent; the
    // budget then prints as n/a and counts as over.
    auto counter = [&](const char* exe, const char* bm, const char* c) -> std::optional<double> {
        auto it = results.find(exe);
        return it == results.end() ? std::nullopt : Find(it->second, bm, c);
    };

    // The figure judged is the fastest round; the median and slowest go only into the note, where
    // value_or(0) lets the text be built even if one is absent.
    if (auto v = counter("bench_battle", "BM_League10Battle", "sim_speedup_x")) {
        budget("sim_speedup_x").measured = *v;
        budget("sim_speedup_x").note = fmt::format(
            "whole battles as the simulator plays them, set-up included, one core; the fastest of {:.0f} rounds of "
            "the same battles (median {:.0f}, slowest {:.0f})",
            counter("bench_battle", "BM_League10Battle", "rounds").value_or(0),
            counter("bench_battle", "BM_League10Battle", "sim_speedup_median_x").value_or(0),
            counter("bench_battle", "BM_League10Battle", "sim_speedup_slowest_x").value_or(0));
    }
    // The ratio is computed by the benchmark from total ticks; the times in the note are means per
    // frame. A 90 us frame with a 50 us Bullet step would read 1.8, within the limit of 2.
    if (auto v = counter("bench_battle", "BM_SteadyFrames", "physics_overhead_x")) {
        budget("physics_overhead_x").measured = *v;
        budget("physics_overhead_x").note = fmt::format(
            "frame {:.1f} us, of which the bare Bullet step {:.1f} us (its internal step {:.1f} us); {:.0f} steady frames of {:.0f} battles, leagues 1, 5, 10 (no rendering)",
            counter("bench_battle", "BM_SteadyFrames", "frame_us").value_or(0),
            counter("bench_battle", "BM_SteadyFrames", "bullet_step_us").value_or(0),
            counter("bench_battle", "BM_SteadyFrames", "bullet_internal_step_us").value_or(0),
            counter("bench_battle", "BM_SteadyFrames", "frames").value_or(0),
            counter("bench_battle", "BM_SteadyFrames", "battles").value_or(0));
    }
    // Only the steady frames without a renderer are judged; the drawn battles' allocations appear
    // in the note alone.
    if (auto v = counter("bench_battle", "BM_SteadyFrames", "allocs_per_frame")) {
        budget("allocs_per_frame").measured = *v;
        budget("allocs_per_frame").note = fmt::format(
            "mean over {:.0f} frames; the most in one frame: {:.0f}; whole battles drawn with the HUD: {:.2f} per frame",
            counter("bench_battle", "BM_SteadyFrames", "frames").value_or(0),
            counter("bench_battle", "BM_SteadyFrames", "max_allocs_in_a_frame").value_or(0),
            counter("bench_battle", "BM_SteadyFramesDrawn", "allocs_per_frame").value_or(0));
    }
    if (auto v = counter("bench_battle", "BM_SteadyFrames", "max_allocs_in_a_frame")) {
        budget("allocs_worst_frame").measured = *v;
        budget("allocs_worst_frame").note = "the same steady frames as allocs_per_frame";
    }
    // The limit applies to the worst frame, so a single frame with 31 draw calls puts the budget
    // over even if the mean is far lower.
    if (auto v = counter("bench_battle", "BM_SteadyFramesDrawn", "max_draw_calls")) {
        budget("draw_calls_per_frame").measured = *v;
        budget("draw_calls_per_frame").note =
            fmt::format("worst frame; mean {:.1f} over {:.0f} frames of {:.0f} whole battles with the HUD, null renderer ({:.0f} us a drawn frame)",
                        counter("bench_battle", "BM_SteadyFramesDrawn", "draw_calls_per_frame").value_or(0),
                        counter("bench_battle", "BM_SteadyFramesDrawn", "frames").value_or(0),
                        counter("bench_battle", "BM_SteadyFramesDrawn", "battles").value_or(0),
                        counter("bench_battle", "BM_SteadyFramesDrawn", "frame_us").value_or(0));
    }

    const fs::path game = buildDir / "app" / "slingbrawl";
    // This part runs by default, but once names are given it needs "slingbrawl" among them.
    if (only.empty() || std::find(only.begin(), only.end(), "slingbrawl") != only.end()) {
        std::printf("\n=== slingbrawl (start-up and memory) ===\n");
        if (access(game.c_str(), X_OK) != 0) {
            problems.push_back("the game " + game.string() + " is not built");
        } else {
            // Start-up: a stepped run has no real waits, so the wall time to its first frames and
            // out is the game's own cost. The first run makes a fresh install; the median of the
            // next five is a returning player's start.
            const fs::path data = TempDir("startup");
            std::vector<double> times;
            bool ok = !data.empty();
            // All six runs share one data folder, which is why only the first meets it empty and
            // is left out of the times. One failed run ends the loop and leaves the budget
            // unmeasured.
            for (int i = 0; ok && i < 6; ++i) {
                ChildRun run = RunChild(GameRun(game, data, "0.001", false), 60, true);
                ok = run.started && !run.timedOut && run.exitCode == 0;
                if (ok && i > 0) times.push_back(run.wallSeconds * 1000);
            }
            if (ok) {
                // Five times are left, so the median is the third smallest.
                budget("startup_ms").measured = Median(times);
                budget("startup_ms").note = fmt::format(
                    "median of {} runs, process start to exit after two stepped frames (shutdown included)", times.size());
            } else {
                problems.push_back("the game did not start and quit cleanly (--headless --fast --quit-after 0.001)");
            }
            // Peak memory: a fresh install through the tutorial battle into the ranked battles, the
            // player's fighter played by the AI.
            const fs::path fresh = TempDir("memory");
            // Needs a folder of its own, because the start-up runs have already installed into
            // theirs. The 150 is game time, while the 600 limits wall time in seconds.
            ChildRun run = RunChild(GameRun(game, fresh, "150", true), 600, true);
            if (run.started && !run.timedOut && run.exitCode == 0) {
                // The kernel's peak for this child alone, so the benchmarks run earlier do not
                // count towards it.
                budget("peak_rss_mb").measured = run.peakRssMb;
                budget("peak_rss_mb").note =
                    fmt::format("150 s of game time from a fresh install with --ai-player (tutorial, ranked battles), headless ({:.1f} s wall)",
                                run.wallSeconds);
            } else {
                problems.push_back(fmt::format("the memory run of the game failed (exit {}, signal {})", run.exitCode,
                                               run.signal));
            }
            // The error code keeps a folder that cannot be deleted from ending the summary before
            // the budgets are printed.
            fs::remove_all(data, ec);
            fs::remove_all(fresh, ec);
        }
    }

    std::printf("\n=== budgets ===\n%s", BudgetTable(budgets).c_str());
    for (const std::string& p : problems) std::printf("problem: %s\n", p.c_str());
    // These lines come last, after the table and the problems, so that a reader of the output
    // finds them at its end.
    for (const Budget& b : budgets) std::printf("%s\n", BudgetLine(b).c_str());
    bool allMeasured = true;
    for (const Budget& b : budgets) allMeasured = allMeasured && b.measured.has_value();
    // A budget over its limit does not change the exit status. It is 1 when there was a problem,
    // or when a full run left a budget without a figure; a run of named parts may leave the others
    // unmeasured and still return 0.
    return problems.empty() && (allMeasured || !only.empty()) ? 0 : 1;
}
