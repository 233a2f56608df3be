#pragma once
// One seedable source of randomness with the usual ranges: integer ranges exclude the maximum,
// float ranges include it, value is uniform in [0, 1]. The generator is our own (xoshiro128**) so
// a seed gives the same numbers on every platform and standard library.
#include <cstdint>

#include "engine/core/math.hpp"

namespace engine {

class Rng {
public:
    explicit Rng(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint32_t NextU32();
    float Value();                       // [0, 1]
    int Range(int minInclusive, int maxExclusive);  // returns min when max <= min
    float Range(float minInclusive, float maxInclusive);

private:
    std::uint32_t _s[4];
};

class Random {
public:
    static void InitState(std::uint64_t seed);
    static std::uint64_t seed();
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Rng& generator();
};

}  // namespace engine
