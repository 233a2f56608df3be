#pragma once
// The rich-text subset texts understand:
//   <color=yellow> <color="yellow"> <color=#RRGGBB> <color=#RRGGBBAA> <#RRGGBB> ... </color>
//   <size=70%> (of the text's size)  <size=25> (absolute)  <size=+10> <size=-5> ... </size>
//   (a size past 1000 units is refused, with a warning)
//   <b> </b>  <i> </i>  <br>  <noparse> ... </noparse>
//   <sprite index=0> <sprite=0> <sprite name="coin"> (optionally tint=1, color=...)
// Anything that does not parse as one of these (unknown names, bad values, a '<' that is never
// closed) is kept as ordinary text, so a typo shows up on screen instead of breaking the label.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.hpp"

namespace engine {

struct RichTextStyle {
    std::optional<Color> color;  // none: the text's own colour
    float size = 0;              // absolute, in the text's units
    bool bold = false;
    bool italic = false;
    friend bool operator==(const RichTextStyle&, const RichTextStyle&) = default;
};

struct RichTextElement {
    char32_t ch = 0;          // a character, or 0 for a sprite
    int spriteIndex = -1;     // sprites: by index...
    std::string spriteName;   // ...or by name
    bool spriteTint = false;  // sprites drawn in the text colour instead of their own
    std::optional<Color> spriteColor;
    int style = 0;            // index into RichText::styles
    bool isSprite() const { return ch == 0; }
};

struct RichText {
    std::vector<RichTextElement> elements;
    std::vector<RichTextStyle> styles;
    // The visible characters back as UTF-8 (sprites left out); handy for tests and logs.
    std::string PlainText() const;
};

// `baseSize` and `baseBold` describe the text before any tag. With `parseTags` false every
// character is literal.
RichText ParseRichText(std::string_view text, float baseSize, bool baseBold = false, bool parseTags = true);

}  // namespace engine
