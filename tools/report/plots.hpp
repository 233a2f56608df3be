#pragma once
// The report's pictures, drawn by gnuplot. Data and scripts are written into the plot folder with
// fixed names, and gnuplot runs there with a fixed argument list and no shell, so no path or name
// from the run ever becomes part of a command.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/report/summary.hpp"

namespace sim::report {

struct Plot {
    std::string file;   // the picture, relative to the plot folder
    std::string title;
    bool drawn = false;
};

// gnuplot's location, or empty when it is not installed.
std::filesystem::path FindGnuplot();

// Runs `gnuplot script` inside `folder`; false (with `error`) when it could not run or failed.
bool RunGnuplot(const std::filesystem::path& gnuplot, const std::filesystem::path& folder, const std::string& script,
                std::string& error);

// Writes the data and scripts of every plot the summary has material for and draws them.
// `results` gives the per-battle series (career climb). Problems are collected in `problems`.
std::vector<Plot> DrawPlots(const std::filesystem::path& folder, const Summary& summary,
                            const std::vector<BattleResult>& results, std::vector<std::string>& problems);

// Text safe to put between double quotes in a gnuplot data file.
std::string QuoteLabel(const std::string& text);

}  // namespace sim::report
