/*
 * Draws shaped random points from the shared generator, so they advance the same sequence as
 * Random::Range and Random::value.
 */
#include "engine/core/random.hpp"

namespace engine {
namespace {
Rng& g_rng = detail::g_random;
// Matches the seed g_random is constructed with; it holds the last seed set, not the current
// state.
std::uint64_t g_seed = 1;
}  // namespace

void Random::InitState(std::uint64_t seed) {
    g_seed = seed;
    g_rng.Seed(seed);
}
std::uint64_t Random::seed() { return g_seed; }
Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 v(g_rng.Range(-1.0f, 1.0f), g_rng.Range(-1.0f, 1.0f));
        // Rejecting the square's corners keeps the points evenly spread, so the number of draws
        // per call varies.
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
        // Very short vectors are redrawn because dividing by their length would be imprecise.
        if (l > 1e-3f) return v / l;
    }
}
Rng& Random::generator() { return g_rng; }

}  // namespace engine
