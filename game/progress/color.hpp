#pragma once
#include <string>

#include "engine/core/math.hpp"

namespace gameplay {

// An RGBA colour of four floats in 0..1 (x = red, y = green, z = blue, w = alpha).
using Color = engine::Vector4;

// "RGBA(1.000, 0.500, 0.000, 1.000)": how colours appear in log lines.
std::string ColorText(const Color& c);

// Reads [r, g, b] or [r, g, b, a] (a missing alpha is 1); false for anything else.
template <class Json>
bool ReadColor(const Json& j, Color& out) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    float v[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        v[i] = j[i].template get<float>();
    }
    out = Color(v[0], v[1], v[2], v[3]);
    return true;
}

}  // namespace gameplay
