#pragma once
// What a typed display name becomes before it is stored: the name is shown on bars, cards and
// lists, most of them rich text, so it must neither break a layout nor carry markup.
#include <string>
#include <string_view>

namespace gameplay {

struct PlayerNameFilter {
    // Code points; the longest name the bars and the ranking list show without cutting.
    static constexpr int kMaxLength = 16;

    // Control and invisible formatting characters dropped (tabs and line breaks become spaces),
    // runs of spaces folded, the ends trimmed, at most kMaxLength code points, and the angle
    // brackets that open rich-text tags swapped for look-alikes. Empty when nothing is left.
    static std::string Clean(std::string_view typed);
};

}  // namespace gameplay
