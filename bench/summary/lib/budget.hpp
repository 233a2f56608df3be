#pragma once
// The budgets of the architecture, each with its measured figure, and the lines the summary ends
// with: one per budget, exactly "BUDGET <name> <measured> <limit> <ok|over>", numbers in the
// budget's own unit (named in <name>).
#include <optional>
#include <string>
#include <vector>

namespace bench {

struct Budget {
    std::string name;         // e.g. "sim_speedup_x"
    std::string description;  // what it measures, for people
    double limit = 0;
    bool atLeast = false;     // the figure must reach the limit (a speed), not stay under it
    std::optional<double> measured;
    std::string note;         // how it was measured, or why it is missing
};

// The architecture's budgets, without figures.
std::vector<Budget> ArchitectureBudgets();

// Within budget; a budget without a figure is not.
bool Ok(const Budget& b);

// A figure as the summary prints it: whole numbers plainly, others with up to two decimals.
std::string FormatNumber(double v);

// "BUDGET sim_speedup_x 1450 1000 ok"; a missing figure reads "n/a" and is over.
std::string BudgetLine(const Budget& b);

// The table for people: each budget beside its figure.
std::string BudgetTable(const std::vector<Budget>& budgets);

}  // namespace bench
