#pragma once
// Google Benchmark's JSON output, reduced to what the summary reads: the counters of each
// benchmark by name (the mean of repetitions where there were repetitions).
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace bench {

using Counters = std::map<std::string, double>;
// Benchmark name (without the aggregate suffix) -> its counters and its "cpu_time" / "real_time".
using BenchResults = std::map<std::string, Counters>;

BenchResults ReadBenchResults(const nlohmann::json& output);
// Google Benchmark writes NaN and inf for some statistics (the spread of a counter that is always
// 0), which JSON does not have; they read as null here. A discarded value when the text is not JSON.
nlohmann::json ParseBenchOutput(const std::string& text);
std::optional<double> Find(const BenchResults& results, const std::string& benchmark, const std::string& counter);

}  // namespace bench
