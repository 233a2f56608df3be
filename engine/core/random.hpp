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
    // Inline: particles and fighters draw hundreds of thousands of numbers a battle.
    std::uint32_t NextU32() {
        const std::uint32_t result = Rotl(_s[1] * 5, 7) * 9;
        const std::uint32_t t = _s[1] << 9;
        _s[2] ^= _s[0];
        _s[3] ^= _s[1];
        _s[1] ^= _s[2];
        _s[0] ^= _s[3];
        _s[2] ^= t;
        _s[3] = Rotl(_s[3], 11);
        return result;
    }
    // [0, 1]: 24 random bits over 2^24 - 1 so that both ends are reachable.
    float Value() { return static_cast<float>(NextU32() >> 8) / 16777215.0f; }
    // Returns min when max <= min.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        return minInclusive + static_cast<int>((static_cast<std::uint64_t>(NextU32()) * span) >> 32);
    }
    float Range(float minInclusive, float maxInclusive) { return minInclusive + (maxInclusive - minInclusive) * Value(); }

private:
    static std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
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
