#pragma once
// The designers' values for one hazard, as read from Stages/stage_hazards and already checked
// against the hazard's ranges. A value the file does not set is absent: the hazard's component
// then keeps its own built-in value, so those defaults live in one place, the component.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace gameplay {

class HazardTuning {
public:
    void Set(std::string key, float value);
    std::optional<float> Find(std::string_view key) const;
    // Writes the designers' value for `key` into `field`; without one the field keeps its value.
    void Apply(std::string_view key, float& field) const;
    bool empty() const { return _values.empty(); }

private:
    std::map<std::string, float, std::less<>> _values;
};

}  // namespace gameplay
