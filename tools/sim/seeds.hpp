#pragma once
// Every battle of a run is played from its own seed, derived from the run's seed and the battle's
// place in the run only. Which worker plays it, and in what order, never changes its numbers, so
// any battle of a report can be replayed alone from the seed the report lists.
#include <cstdint>

namespace sim {

// SplitMix64: a well-mixed 64-bit value for every input, cheap and the same everywhere.
constexpr std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The seed of battle `index` (0-based) of a run seeded with `runSeed`; careers use the same rule
// one level down (career k of the run, then battle b of the career).
constexpr std::uint64_t ChildSeed(std::uint64_t parentSeed, std::uint64_t index) {
    return Mix(Mix(parentSeed) ^ (index * 0xD1B54A32D192ED03ull + 1));
}

}  // namespace sim
