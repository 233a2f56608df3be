/*
 * Holds the list of limits, judges a measured figure against its limit and formats both for
 * printing. The caller takes the list from ArchitectureBudgets, fills in measured and note, and
 * passes it on to BudgetTable and BudgetLine, which both ask Ok for the verdict.
 */
#include "bench/summary/lib/budget.hpp"

#include <fmt/format.h>

#include <cmath>

namespace bench {

std::vector<Budget> ArchitectureBudgets() {
    // The names are the keys by which the summary attaches its figures, and this order is the
    // order of the printed lines.
    return {
        {"sim_speedup_x", "simulated game seconds per CPU second, a four-fighter league 10 battle", 1500, true, {}, {}},
        {"physics_overhead_x", "battle frame time over the bare Bullet step (its whole stepSimulation call) of the same world, same run", 2.0, false, {}, {}},
        {"allocs_per_frame", "heap allocations per steady battle frame (mean)", 0, false, {}, {}},
        {"allocs_worst_frame", "heap allocations in the worst steady battle frame", 2, false, {}, {}},
        {"draw_calls_per_frame", "draw calls in a battle frame with its HUD (the most in any frame of whole battles)", 30, false, {}, {}},
        {"startup_ms", "start-up to the first frames, game waits excluded (stepped run)", 150, false, {}, {}},
        {"peak_rss_mb", "peak resident memory of the game from a fresh install into the ranked battles", 150, false, {}, {}},
    };
}

bool Ok(const Budget& b) {
    // NaN and infinity count as no figure, so an infinite speed does not pass an atLeast budget.
    if (!b.measured || !std::isfinite(*b.measured)) return false;
    return b.atLeast ? *b.measured >= b.limit : *b.measured <= b.limit;
}

std::string FormatNumber(double v) {
    if (!std::isfinite(v)) return "n/a";
    // Ok compares the unrounded figure, so 150.3 against a limit of 150 prints as 150 and is still
    // over.
    if (std::fabs(v - std::round(v)) < 1e-9 || std::fabs(v) >= 100) return fmt::format("{:.0f}", v);
    // Two decimals guarantee a point, so stripping zeros cannot eat into the whole part: 12.50
    // becomes 12.5, and 0.001 goes from 0.00 through "0." to 0.
    std::string s = fmt::format("{:.2f}", v);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string BudgetLine(const Budget& b) {
    return fmt::format("BUDGET {} {} {} {}", b.name, b.measured ? FormatNumber(*b.measured) : "n/a", FormatNumber(b.limit),
                       Ok(b) ? "ok" : "over");
}

std::string BudgetTable(const std::vector<Budget>& budgets) {
    std::string out = fmt::format("{:<22} {:>10} {:>10}  {:<5} {}\n", "budget", "measured", "limit", "", "what");
    for (const Budget& b : budgets) {
        out += fmt::format("{:<22} {:>10} {:>10}  {:<5} {}\n", b.name, b.measured ? FormatNumber(*b.measured) : "n/a",
                           (b.atLeast ? ">= " : "<= ") + FormatNumber(b.limit), Ok(b) ? "ok" : "OVER", b.description);
        if (!b.note.empty()) out += fmt::format("{:<22} {}\n", "", b.note);
    }
    return out;
}

}  // namespace bench
