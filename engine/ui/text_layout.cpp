/*
 * Turns parsed rich text into positioned quads, caret stops and block measurements. LayoutOnce
 * works in passes that build on each other: measure the elements, break them into lines, give each
 * line its metrics and baseline, place the block by its alignment, then walk the lines with a pen
 * to emit quads and stops. LayoutText repeats this, up to three passes, while fetching glyphs
 * changes the font atlas. Baselines are first counted down from the block's top, so they are
 * relative until top is added.
 */
#include "engine/ui/text_layout.hpp"

#include <algorithm>

#include "engine/ui/font.hpp"
#include "engine/ui/sprite.hpp"

namespace engine {
namespace {
constexpr float kItalicSlant = 0.2f;
constexpr float kEps = 1e-3f;

struct Measured {
    float advance = 0, ascender = 0, descender = 0, gap = 0, size = 0, k = 0;
    int px = 1;
    Font::Glyph glyph;  // a copy: a full atlas may be cleared while the text is measured
    bool hasGlyph = false;
    const Sprite* sprite = nullptr;
    bool space = false, newline = false;
};

struct LineMetrics {
    float ascender, descender, gap;
};

// Glyphs are rasterised at a quantised pixel size, so everything read from the font is scaled back
// by k. If size 36 at 1.5 pixels per unit quantises to 54, k is 36/54, about 0.667, and a line
// height of 60 pixels becomes 40 units. The gap is what the line height leaves beyond ascender and
// descender, clamped at zero; descenders count as negative.
LineMetrics MetricsFor(Font& font, float size, bool bold, float ppu, int& pxOut, float& kOut) {
    int px = Font::QuantizeSize(size * ppu);
    float k = size / static_cast<float>(px);
    Font::Metrics m = font.GetMetrics(px, bold);
    pxOut = px;
    kOut = k;
    float asc = m.ascender * k, desc = m.descender * k, lh = m.lineHeight * k;
    return {asc, desc, std::max(0.0f, lh - (asc - desc))};
}

void LayoutOnce(const RichText& text, Font& font, const TextSettings& st, TextLayout& out) {
    out.quads.clear();
    out.stops.clear();
    out.width = out.height = 0;
    out.lineCount = 0;
    out.truncated = false;

    const float ppu = st.pixelsPerUnit > 0 ? st.pixelsPerUnit : 1.0f;
    const std::size_t n = text.elements.size();
    std::vector<Measured> m(n);
    for (std::size_t i = 0; i < n; ++i) {
        const RichTextElement& e = text.elements[i];
        const RichTextStyle& style = text.styles[static_cast<std::size_t>(e.style)];
        Measured& me = m[i];
        me.size = std::max(0.0f, style.size * st.sizeScale);
        LineMetrics lm = MetricsFor(font, std::max(me.size, 1e-3f), style.bold, ppu, me.px, me.k);
        me.ascender = lm.ascender;
        me.descender = lm.descender;
        me.gap = lm.gap;
        if (e.isSprite()) {
            if (st.sprites)
                me.sprite = e.spriteName.empty() ? st.sprites->Get(e.spriteIndex) : st.sprites->Find(e.spriteName);
            if (me.sprite && me.sprite->rect().height > 0) {
                float aspect = me.sprite->rect().width / me.sprite->rect().height;
                // The extra 5% is side room: size 20 and a 32 by 16 sprite give 40 + 1 = 41, and
                // the quad is later drawn 0.5 in, leaving 0.5 after it.
                me.advance = me.size * aspect + 0.05f * me.size;
            }
        } else if (e.ch == U'\n') {
            me.newline = true;
        } else {
            // A tab is a space four times as wide, which also makes it a place to break.
            char32_t c = e.ch == U'\t' ? U' ' : e.ch;
            me.glyph = font.GetGlyph(c, me.px, style.bold);
            me.hasGlyph = true;
            me.advance = me.glyph.advance * me.k * (e.ch == U'\t' ? 4.0f : 1.0f);
            me.space = c == U' ' || c == 0x3000;
        }
    }

    // Break into lines: [start, end) without the newline or the space a wrap broke at.
    struct Line {
        std::size_t start, end;
        float width = 0, ascender = 0, descender = 0, gap = 0, baseline = 0;
    };
    std::vector<Line> lines;
    const bool wrap = st.wrap && st.width > 0;
    std::size_t lineStart = 0;
    std::ptrdiff_t lastSpace = -1;
    float x = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (m[i].newline) {
            lines.push_back({lineStart, i});
            lineStart = i + 1;
            x = 0;
            lastSpace = -1;
            continue;
        }
        // A space never triggers a break and may hang over the edge. The first element of a line
        // is not broken off either, so a width smaller than one glyph still moves forward.
        if (wrap && i > lineStart && !m[i].space && x + m[i].advance > st.width + kEps) {
            // With width 10 and every advance 3, "aa bb" reaches 9 after the space and the first b
            // would make 12: the line ends at the space, index 2, and the next begins at 3.
            // Whatever part of the word came before i is added up again for the new line's x.
            if (lastSpace >= static_cast<std::ptrdiff_t>(lineStart)) {
                lines.push_back({lineStart, static_cast<std::size_t>(lastSpace)});
                lineStart = static_cast<std::size_t>(lastSpace) + 1;
                x = 0;
                for (std::size_t k = lineStart; k < i; ++k) x += m[k].advance;
            } else {
                lines.push_back({lineStart, i});
                lineStart = i;
                x = 0;
            }
            lastSpace = -1;
        }
        if (m[i].space) lastSpace = static_cast<std::ptrdiff_t>(i);
        x += m[i].advance;
    }
    // Added unconditionally, so there is at least one line: empty text gets [0, 0), and a final
    // newline is followed by an empty line. lines.back() below relies on it.
    lines.push_back({lineStart, n});

    // Vertical metrics of each line; an empty line takes those of the newline that ends it (or
    // of the text's own size).
    int basePx;
    float baseK;
    LineMetrics base = MetricsFor(font, std::max(st.baseSize * st.sizeScale, 1e-3f), st.baseBold, ppu, basePx, baseK);
    for (Line& ln : lines) {
        bool any = false;
        ln.ascender = ln.descender = ln.gap = 0;
        for (std::size_t k = ln.start; k < ln.end; ++k) {
            if (m[k].sprite == nullptr && !m[k].hasGlyph) continue;
            ln.ascender = std::max(ln.ascender, m[k].ascender);
            ln.descender = std::min(ln.descender, m[k].descender);
            ln.gap = std::max(ln.gap, m[k].gap);
            any = true;
        }
        if (!any) {
            const bool hasNewline = ln.end < n && m[ln.end].newline;
            ln.ascender = hasNewline ? m[ln.end].ascender : base.ascender;
            ln.descender = hasNewline ? m[ln.end].descender : base.descender;
            ln.gap = hasNewline ? m[ln.end].gap : base.gap;
        }
        std::size_t last = ln.end;
        while (last > ln.start && m[last - 1].space) --last;  // trailing spaces do not count
        for (std::size_t k = ln.start; k < last; ++k) ln.width += m[k].advance;
    }
    // Ascender 8, descender -2 and gap 1 at spacing 1 put two baselines at -8 and -19, for a block
    // 21 high. Line spacing scales the whole step between baselines and leaves the first line
    // where it is.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == 0)
            lines[i].baseline = -lines[i].ascender;
        else
            lines[i].baseline = lines[i - 1].baseline -
                                (-lines[i - 1].descender + lines[i].ascender + lines[i].gap) * st.lineSpacing;
    }
    std::size_t kept = lines.size();
    if (st.overflow == TextOverflow::Truncate) {
        // The first line stays even when the rectangle is too low for it.
        kept = 1;
        while (kept < lines.size() && -(lines[kept].baseline + lines[kept].descender) <= st.height + kEps) ++kept;
        out.truncated = kept < lines.size();
    }
    const Line& lastLine = lines[kept - 1];
    float blockHeight = -(lastLine.baseline + lastLine.descender);
    float top;
    // top is the block's upper edge, measured from the rectangle's bottom. A block of 21 in a
    // height of 41 gets 41, 31 or 21 for upper, middle and lower; the middle case leaves 10 free
    // above and below.
    switch (st.alignment) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight: top = st.height; break;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight: top = (st.height + blockHeight) * 0.5f; break;
        default: top = blockHeight; break;
    }
    // Relies on the order of TextAnchor, left, centre, right within each row: MiddleCenter is 4,
    // giving column 1.
    const int column = static_cast<int>(st.alignment) % 3;

    out.stops.resize(n + 1);
    const float pageSide = static_cast<float>(Font::kPageSize);
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& ln = lines[li];
        // Lines cut off by truncation still get caret stops, but no quads.
        const bool visible = li < kept;
        float lineX = column == 0 ? 0 : column == 1 ? (st.width - ln.width) * 0.5f : st.width - ln.width;
        float baseline = top + ln.baseline;
        float pen = lineX;
        auto stopAt = [&](std::size_t idx) {
            out.stops[idx] = {pen, baseline, ln.ascender, ln.descender, static_cast<int>(li)};
        };
        for (std::size_t k = ln.start; k < ln.end; ++k) {
            stopAt(k);
            const RichTextElement& e = text.elements[k];
            const RichTextStyle& style = text.styles[static_cast<std::size_t>(e.style)];
            const Measured& me = m[k];
            if (visible) {
                TextQuad q;
                bool emit = false;
                if (me.hasGlyph && me.glyph.width > 0) {
                    float x0 = pen + me.glyph.bearingX * me.k;
                    float y1 = baseline + me.glyph.bearingY * me.k;
                    float x1 = x0 + static_cast<float>(me.glyph.width) * me.k;
                    float y0 = y1 - static_cast<float>(me.glyph.height) * me.k;
                    float u0 = static_cast<float>(me.glyph.atlasX) / pageSide, v0 = static_cast<float>(me.glyph.atlasY) / pageSide;
                    float u1 = static_cast<float>(me.glyph.atlasX + me.glyph.width) / pageSide;
                    float v1 = static_cast<float>(me.glyph.atlasY + me.glyph.height) / pageSide;
                    // The slant shifts points by their height over the baseline: 10 above goes 2
                    // right, 5 below goes 1 left. The pen's advance is not affected.
                    float s0 = style.italic ? kItalicSlant * (y0 - baseline) : 0, s1 = style.italic ? kItalicSlant * (y1 - baseline) : 0;
                    q.pos[0] = {x0 + s0, y0};
                    q.pos[1] = {x1 + s0, y0};
                    q.pos[2] = {x1 + s1, y1};
                    q.pos[3] = {x0 + s1, y1};
                    q.uv[0] = {u0, v1};
                    q.uv[1] = {u1, v1};
                    q.uv[2] = {u1, v0};
                    q.uv[3] = {u0, v0};
                    q.texture = &font.page(me.glyph.page);
                    q.alphaTexture = true;
                    if (style.color) {
                        q.color = *style.color;
                        q.replaceRgb = true;
                    }
                    emit = true;
                } else if (me.sprite) {
                    Rect r = me.sprite->rect();
                    float h = me.size, w = h * r.width / r.height;
                    float y0 = baseline - 0.15f * me.size, y1 = y0 + h;
                    float x0 = pen + 0.025f * me.size, x1 = x0 + w;
                    q.pos[0] = {x0, y0};
                    q.pos[1] = {x1, y0};
                    q.pos[2] = {x1, y1};
                    q.pos[3] = {x0, y1};
                    q.uv[0] = me.sprite->UV(0, 0);
                    q.uv[1] = me.sprite->UV(r.width, 0);
                    q.uv[2] = me.sprite->UV(r.width, r.height);
                    q.uv[3] = me.sprite->UV(0, r.height);
                    q.texture = me.sprite->texture().get();
                    // An explicit sprite colour comes first, then the tint flag with the style's
                    // colour. A tinted sprite whose style has no colour keeps the default white
                    // and is multiplied by the text colour.
                    if (e.spriteColor) {
                        q.color = *e.spriteColor;
                        q.replaceRgb = true;
                    } else if (e.spriteTint) {
                        if (style.color) {
                            q.color = *style.color;
                            q.replaceRgb = true;
                        }
                    } else {
                        q.color = Color::white;  // the sprite's own colours; only alpha follows the text
                        q.replaceRgb = true;
                    }
                    emit = q.texture != nullptr;
                }
                if (emit) out.quads.push_back(q);
            }
            pen += me.advance;
        }
        // The element the line ended on (a newline, or the space a wrap broke at) sits at its end.
        if (ln.end < n) stopAt(ln.end);
        if (visible) out.width = std::max(out.width, ln.width);
    }
    const Line& ll = lines.back();
    float endX = 0;
    {
        float lineX = column == 0 ? 0 : column == 1 ? (st.width - ll.width) * 0.5f : st.width - ll.width;
        endX = lineX;
        for (std::size_t k = ll.start; k < ll.end; ++k) endX += m[k].advance;
    }
    // The stop after the last element belongs to the last line even if that line was cut off,
    // while height and lineCount cover the kept lines.
    out.stops[n] = {endX, top + ll.baseline, ll.ascender, ll.descender, static_cast<int>(lines.size() - 1)};
    out.height = blockHeight;
    out.lineCount = static_cast<int>(kept);
    out.atlasVersion = font.atlasVersion();
}
}  // namespace

void LayoutText(const RichText& text, Font& font, const TextSettings& settings, TextLayout& out) {
    // Rasterising a glyph can clear full glyph pages, which moves every glyph; lay out again
    // until the pages hold still.
    for (int attempt = 0; attempt < 3; ++attempt) {
        unsigned before = font.atlasVersion();
        LayoutOnce(text, font, settings, out);
        if (font.atlasVersion() == before) return;
    }
}

}  // namespace engine
