#include "engine/core/random.hpp"

namespace engine {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
Rng g_rng(1);
std::uint64_t g_seed = 1;
}  // namespace

void Rng::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    std::uint64_t a = SplitMix(x), b = SplitMix(x);
    _s[0] = static_cast<std::uint32_t>(a);
    _s[1] = static_cast<std::uint32_t>(a >> 32);
    _s[2] = static_cast<std::uint32_t>(b);
    _s[3] = static_cast<std::uint32_t>(b >> 32);
    if ((_s[0] | _s[1] | _s[2] | _s[3]) == 0) _s[0] = 1;
}

void Random::InitState(std::uint64_t seed) {
    g_seed = seed;
    g_rng.Seed(seed);
}
std::uint64_t Random::seed() { return g_seed; }
int Random::Range(int lo, int hi) { return g_rng.Range(lo, hi); }
float Random::Range(float lo, float hi) { return g_rng.Range(lo, hi); }
float Random::value() { return g_rng.Value(); }
Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 v(g_rng.Range(-1.0f, 1.0f), g_rng.Range(-1.0f, 1.0f));
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}
Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 v(g_rng.Range(-1.0f, 1.0f), g_rng.Range(-1.0f, 1.0f), g_rng.Range(-1.0f, 1.0f));
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}
Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 v = insideUnitSphere();
        float l = glm::length(v);
        if (l > 1e-3f) return v / l;
    }
}
Rng& Random::generator() { return g_rng; }

}  // namespace engine
