/*
 * Keeps one hazard's tuned numbers by key; a key never set leaves the caller's field alone, while
 * a stored zero still counts as a value.
 */
#include "game/stage/hazard_tuning.hpp"

#include <utility>

namespace gameplay {

void HazardTuning::Set(std::string key, float value) { _values[std::move(key)] = value; }

std::optional<float> HazardTuning::Find(std::string_view key) const {
    if (auto it = _values.find(key); it != _values.end()) return it->second;
    return std::nullopt;
}

void HazardTuning::Apply(std::string_view key, float& field) const {
    if (auto value = Find(key)) field = *value;
}

}  // namespace gameplay
