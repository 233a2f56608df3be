/*
 * Shuffles a span in place through one template shared by both overloads; an empty span draws
 * nothing.
 */
#include "game/debug/utilz.hpp"

#include <utility>

#include "engine/core/random.hpp"

namespace orvane::utilz {
namespace {
template <class T>
void Shuffle(std::span<T> values) {
    const int n = static_cast<int>(values.size());
    for (int i = 0; i < n; ++i) {
        // The upper bound is exclusive, so j lies in i to n - 1 and may equal i.
        const int j = engine::Random::Range(i, n);
        std::swap(values[static_cast<std::size_t>(i)], values[static_cast<std::size_t>(j)]);
    }
}
}  // namespace

void Utilz::ShuffleArray(std::span<int> values) { Shuffle(values); }
void Utilz::ShuffleArray(std::span<std::string> values) { Shuffle(values); }

}  // namespace orvane::utilz
