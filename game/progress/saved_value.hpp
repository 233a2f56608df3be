#pragma once
// Helpers for values kept in the preferences store. Every read passes its default, so a fresh
// install behaves as if every key held it; a stored value that no code path could have written
// (a negative level, league 99) is replaced and the fact is logged, so a hand-edited or damaged
// store never drives the game into nonsense.
#include <string_view>

#include "engine/core/saturating.hpp"

namespace gameplay {

// The int under `key` (or `defaultValue`); a value outside [lo, hi] gives `fallback` and a
// warning line naming the key.
int ReadIntInRange(std::string_view key, int defaultValue, int lo, int hi, int fallback);

// The int under `key` (or `defaultValue`), clamped into [lo, hi]; a clamp is logged.
int ReadIntClamped(std::string_view key, int defaultValue, int lo, int hi);

// Adds without wrapping around: a balance near the int limit stays at the limit.
using engine::SaturatingAdd;

// A tutorial flag: cached in memory, -1 until first read, passed when the stored value is 1; a
// write touches the cache and the key only when the value changes.
class TutorialFlag {
public:
    explicit constexpr TutorialFlag(std::string_view key) : _key(key) {}
    bool passed();
    void Set(bool passed);
    int cached() const { return _value; }
    void Forget() { _value = -1; }  // back to "not read yet" (tests)

private:
    std::string_view _key;
    int _value = -1;
};

}  // namespace gameplay
