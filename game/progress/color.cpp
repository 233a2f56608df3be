/*
 * Formats a colour as log text, each component rounded to three decimals.
 */
#include "game/progress/color.hpp"

#include <fmt/format.h>

namespace gameplay {

std::string ColorText(const Color& c) { return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.x, c.y, c.z, c.w); }

}  // namespace gameplay
