/*
 * Checks integers read from the preferences store and caches tutorial flags. The two readers
 * replace only the returned value: the stored one stays as it is, so the warning comes back on
 * each read until something writes the key.
 */
#include "game/progress/saved_value.hpp"

#include <limits>

#include "engine/core/log.hpp"
#include "engine/io/prefs.hpp"

namespace gameplay {

int ReadIntInRange(std::string_view key, int defaultValue, int lo, int hi, int fallback) {
    int v = engine::Prefs::GetInt(key, defaultValue);
    if (v < lo || v > hi) {
        engine::Log::Warning("[progress] stored \"{}\" = {} is out of range {}..{}; using {}", key, v, lo, hi,
                             fallback);
        return fallback;
    }
    return v;
}

int ReadIntClamped(std::string_view key, int defaultValue, int lo, int hi) {
    int v = engine::Prefs::GetInt(key, defaultValue);
    if (v < lo || v > hi) {
        int c = v < lo ? lo : hi;
        engine::Log::Warning("[progress] stored \"{}\" = {} is out of range {}..{}; using {}", key, v, lo, hi, c);
        return c;
    }
    return v;
}

bool TutorialFlag::passed() {
    if (_value == -1) _value = engine::Prefs::GetInt(_key, 0);
    return _value == 1;
}

void TutorialFlag::Set(bool passed) {
    int v = passed ? 1 : 0;
    // Reads the store first, so clearing a flag that was never set does not write the key.
    if (_value == -1) _value = engine::Prefs::GetInt(_key, 0);
    if (_value == v) return;
    _value = v;
    engine::Prefs::SetInt(_key, v);
}

}  // namespace gameplay
