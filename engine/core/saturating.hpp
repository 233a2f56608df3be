#pragma once
// Counters that live in saves (play counts, records, event counts, ids) must never wrap: a count
// that turned negative would replay the tutorial or send a nonsense event. They stop at the top.
#include <limits>
#include <type_traits>

namespace engine {

template <class T>
constexpr T SaturatingAdd(T value, T amount) {
    static_assert(std::is_integral_v<T>);
    T out{};
    if (!__builtin_add_overflow(value, amount, &out)) return out;
    return amount > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

}  // namespace engine
