#pragma once
// Lays rich text out in a rectangle: line breaking at spaces (or inside a word too long for a
// line), alignment, line spacing, inline sprites. Works in the text's own units with the origin
// at the rectangle's lower left; the Text component turns the result into a mesh.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/color.hpp"
#include "engine/ui/rich_text.hpp"

namespace engine {

class Font;
class SpriteAsset;
class Texture;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class TextOverflow { Overflow, Truncate };

struct TextSettings {
    float width = 0, height = 0;  // the rectangle
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;     // multiplies the distance between baselines
    float pixelsPerUnit = 1;   // how many screen pixels one unit covers (glyphs are rasterised so)
    float sizeScale = 1;       // multiplies every size (auto-size)
    float baseSize = 0;        // the text's size before tags: the height of an empty text's caret
    bool baseBold = false;
    TextOverflow overflow = TextOverflow::Overflow;
    const SpriteAsset* sprites = nullptr;
};

struct TextQuad {
    Vector2 pos[4];  // in units: bottom left, bottom right, top right, top left
    Vector2 uv[4];
    Texture* texture = nullptr;
    bool alphaTexture = false;
    Color color = Color::white;  // multiplied by the text colour, or replacing its rgb (below)
    bool replaceRgb = false;
};

// Where the caret sits before element i (and, at the end, after the last one).
struct TextCaretStop {
    float x = 0, baseline = 0, ascender = 0, descender = 0;
    int line = 0;
};

struct TextLayout {
    std::vector<TextQuad> quads;
    std::vector<TextCaretStop> stops;  // elements.size() + 1 entries
    float width = 0;   // widest line
    float height = 0;  // from the first line's ascender to the last line's descender
    int lineCount = 0;
    bool truncated = false;
    unsigned atlasVersion = 0;  // the font atlas the quads point into
};

void LayoutText(const RichText& text, Font& font, const TextSettings& settings, TextLayout& out);

}  // namespace engine
