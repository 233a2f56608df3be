#pragma once
// One seedable source of randomness with the usual ranges: integer ranges exclude the maximum,
// float ranges include it, value is uniform in [0, 1]. The generator is our own (xoshiro128**) so
// a seed gives the same numbers on every platform and standard library.
#include <cstdint>

#include "engine/core/math.hpp"

namespace engine {

class Rng {
public:
    explicit constexpr Rng(std::uint64_t seed = 1) { Seed(seed); }
    constexpr void Seed(std::uint64_t seed) {
        std::uint64_t x = seed;
        const std::uint64_t a = SplitMix(x), b = SplitMix(x);
        _s[0] = static_cast<std::uint32_t>(a);
        _s[1] = static_cast<std::uint32_t>(a >> 32);
        _s[2] = static_cast<std::uint32_t>(b);
        _s[3] = static_cast<std::uint32_t>(b >> 32);
        if ((_s[0] | _s[1] | _s[2] | _s[3]) == 0) _s[0] = 1;
    }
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
    static constexpr std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    static constexpr std::uint64_t SplitMix(std::uint64_t& x) {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint32_t _s[4] = {};
};

namespace detail {
// The shared generator behind Random, read inline; made at compile time, so it is ready before any
// other start-up code can draw from it.
inline constinit Rng g_random{1};
}  // namespace detail

class Random {
public:
    static void InitState(std::uint64_t seed);
    static std::uint64_t seed();
    static int Range(int minInclusive, int maxExclusive) { return detail::g_random.Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) { return detail::g_random.Range(minInclusive, maxInclusive); }
    static float value() { return detail::g_random.Value(); }
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Rng& generator();
};

}  // namespace engine
