/*
 * Reduces a Google Benchmark report to plain figures that can be looked up by name. The report's
 * text goes through ParseBenchOutput, its JSON through ReadBenchResults, and Find then searches
 * the resulting map. The functions keep no results between calls, so several reports can be read
 * one after another.
 */
#include "bench/summary/lib/bench_results.hpp"

#include <regex>
#include <set>

namespace bench {

BenchResults ReadBenchResults(const nlohmann::json& output) {
    // Everything in an entry that is not a counter.
    static const std::set<std::string> kFields = {
        "name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions", "repetition_index",
        "threads", "iterations", "time_unit", "aggregate_name", "aggregate_unit", "label", "error_occurred",
        "error_message"};
    BenchResults out;
    // A discarded value from ParseBenchOutput is not an object, so unreadable text ends here as an
    // empty map.
    if (!output.is_object() || !output.contains("benchmarks") || !output["benchmarks"].is_array()) return out;
    std::set<std::string> haveMean;
    for (const auto& b : output["benchmarks"]) {
        if (!b.is_object()) continue;
        // Repetitions and their aggregates share run_name, while name carries a suffix such as
        // "_mean"; keying by run_name brings them to one entry.
        const std::string run = b.value("run_name", b.value("name", ""));
        if (run.empty() || b.value("error_occurred", false)) continue;
        const std::string type = b.value("run_type", "iteration");
        const std::string aggregate = b.value("aggregate_name", "");
        const bool mean = type == "aggregate" && aggregate == "mean";
        if (type == "aggregate" && !mean) continue;
        // Once the mean is stored, a plain repetition that comes later must not overwrite it.
        if (!mean && haveMean.count(run)) continue;
        if (mean) haveMean.insert(run);
        Counters c;
        for (auto it = b.begin(); it != b.end(); ++it)
            if (!kFields.count(it.key()) && it.value().is_number()) c[it.key()] = it.value().get<double>();
        out[run] = c;  // a mean replaces the repetitions before it; a later repetition the earlier
    }
    return out;
}

nlohmann::json ParseBenchOutput(const std::string& text) {
    // Only a value right after a colon is replaced, so ": -nan" becomes ": null"; ReadBenchResults
    // then skips it as not a number.
    static const std::regex notNumbers(R"((:\s*)-?(NaN|nan|inf|Infinity)\b)");
    return nlohmann::json::parse(std::regex_replace(text, notNumbers, "$1null"), nullptr, false);
}

std::optional<double> Find(const BenchResults& results, const std::string& benchmark, const std::string& counter) {
    // The first match in name order that has the counter wins; the slash keeps
    // BM_SteadyFramesDrawn from answering for BM_SteadyFrames.
    for (const auto& [name, counters] : results) {
        // "BM_SteadyFrames/3000/iterations:1" is the benchmark "BM_SteadyFrames".
        if (name != benchmark && name.rfind(benchmark + "/", 0) != 0) continue;
        if (auto it = counters.find(counter); it != counters.end()) return it->second;
    }
    return std::nullopt;
}

}  // namespace bench
