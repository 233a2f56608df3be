/*
 * Keeps a label's settings and derives its parse, layout, preferred sizes and mesh from them when
 * asked. Setters go through Changed, which invalidates the derived data; the getters rebuild it by
 * way of Layout, the one place that fills TextSettings and calls LayoutText. Measuring passes
 * write to _scratch, so the layout behind the mesh stays untouched until layout() replaces it.
 */
#include "engine/ui/text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/sprite.hpp"

namespace engine {

Text::Text() : _font(Font::Default()) { raycastTarget = false; }

void Text::Changed() {
    _parsedValid = false;
    _layoutValid = false;
    _prefWidth = _prefHeight = -1;
    SetVerticesDirty();
}

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    Changed();
}
void Text::SetFont(std::shared_ptr<Font> font) {
    _font = font ? std::move(font) : Font::Default();
    Changed();
}
void Text::SetFontSize(float size) {
    // NaN and infinity become 0, so they reach neither the equality test nor the layout.
    size = std::isfinite(size) ? std::max(size, 0.0f) : 0.0f;
    if (size == _fontSize) return;
    _fontSize = size;
    Changed();
}
void Text::SetBold(bool b) {
    if (b != _bold) _bold = b, Changed();
}
void Text::SetAlignment(TextAnchor a) {
    if (a != _alignment) _alignment = a, Changed();
}
void Text::SetWrap(bool w) {
    if (w != _wrap) _wrap = w, Changed();
}
void Text::SetLineSpacing(float s) {
    if (s != _lineSpacing && std::isfinite(s)) _lineSpacing = s, Changed();
}
void Text::SetRichText(bool r) {
    if (r != _richText) _richText = r, Changed();
}
void Text::SetOverflow(TextOverflow o) {
    if (o != _overflow) _overflow = o, Changed();
}
void Text::SetAutoSize(bool on, float minSize, float maxSize) {
    _autoSize = on;
    // A minimum above the maximum gives way: (20, 10) ends up as 10 and 10.
    _minSize = std::max(0.1f, std::min(minSize, maxSize));
    _maxSize = std::max(_minSize, maxSize);
    Changed();
}
void Text::SetSpriteAsset(std::shared_ptr<SpriteAsset> asset) {
    _sprites = std::move(asset);
    Changed();
}

float Text::PixelsPerUnit() const {
    Canvas* c = canvas();
    if (!c) return 1.0f;
    Canvas* root = c->rootCanvas();
    if (root->renderMode() == Canvas::RenderMode::WorldSpace) return root->dynamicPixelsPerUnit;
    return c->scaleFactor();
}

const RichText& Text::parsed() {
    if (!_parsedValid) {
        // Auto-size works through sizeScale and not through this size, so trying other sizes needs
        // no new parse.
        _parsed = ParseRichText(_text, _fontSize, _bold, _richText);
        _parsedValid = true;
    }
    return _parsed;
}

void Text::Layout(float width, float height, bool wrap, float scale, float ppu, TextLayout& out) {
    TextSettings st;
    st.width = width;
    st.height = height;
    st.alignment = _alignment;
    st.wrap = wrap;
    st.lineSpacing = _lineSpacing;
    st.pixelsPerUnit = ppu;
    st.sizeScale = scale;
    st.overflow = _overflow;
    st.sprites = _sprites ? _sprites.get() : SpriteAsset::Default().get();
    st.baseSize = _fontSize;
    st.baseBold = _bold;
    LayoutText(parsed(), *_font, st, out);
}

// The result is a factor on _fontSize: with size 36 and a maximum of 72 that fits, it is 2.
float Text::FitScale(const Rect& r, float ppu) {
    if (!_autoSize || _fontSize <= 0) return 1.0f;
    auto fits = [&](float size) {
        Layout(r.width, r.height, _wrap, size / _fontSize, ppu, _scratch);
        return _scratch.height <= r.height + 1e-3f && _scratch.width <= r.width + 1e-3f;
    };
    if (fits(_maxSize)) return _maxSize / _fontSize;
    float lo = _minSize, hi = _maxSize;
    if (!fits(lo)) return lo / _fontSize;
    // lo is a size that fits and hi one that does not. Fourteen halvings narrow the default range
    // of 10 to 72 to about 0.004 units, and returning lo keeps the result on the fitting side.
    for (int i = 0; i < 14; ++i) {
        float mid = (lo + hi) * 0.5f;
        (fits(mid) ? lo : hi) = mid;
    }
    return lo / _fontSize;
}

const TextLayout& Text::layout() {
    Rect r = rectTransform().rect();
    float ppu = PixelsPerUnit();
    // Only the rectangle's size counts, as the layout is relative to its lower left corner; a mere
    // move keeps it valid. A new atlas version does not, because the quads' texture coordinates
    // refer to the old glyph places.
    if (!_layoutValid || r.size() != _layoutRect.size() || ppu != _layoutPpu || _layout.atlasVersion != _font->atlasVersion()) {
        _scale = FitScale(r, ppu);
        Layout(r.width, r.height, _wrap, _scale, ppu, _layout);
        _layoutRect = r;
        _layoutPpu = ppu;
        _layoutValid = true;
    }
    return _layout;
}

float Text::effectiveFontSize() {
    layout();
    return _fontSize * _scale;
}

float Text::preferredWidth() {
    float ppu = PixelsPerUnit();
    if (_prefWidth < 0 || ppu != _prefWidthPpu) {
        // No wrapping and scale 1: the width is that of the longest line at the plain font size,
        // with auto-size left out.
        Layout(0, 0, false, 1, ppu, _scratch);
        _prefWidth = _scratch.width;
        _prefWidthPpu = ppu;
    }
    return _prefWidth;
}

float Text::preferredHeight() {
    float ppu = PixelsPerUnit(), width = rectTransform().rect().width;
    if (_prefHeight < 0 || ppu != _prefHeightPpu || width != _prefHeightWidth) {
        Layout(width, 0, _wrap, 1, ppu, _scratch);
        _prefHeight = _scratch.height;
        _prefHeightPpu = ppu;
        _prefHeightWidth = width;
    }
    return _prefHeight;
}

TextCaretStop Text::CaretStop(int index) {
    const TextLayout& l = layout();
    // A finished layout has one stop more than there are elements, so the clamp has a valid range
    // even for empty text.
    TextCaretStop s = l.stops[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(l.stops.size()) - 1))];
    // From here on the stop moves to pivot space: with r.x at -50, an x of 20 becomes -30.
    Rect r = rectTransform().rect();
    s.x += r.x;
    s.baseline += r.y;
    return s;
}

bool Text::MeshOutdated() const { return _font && _layout.atlasVersion != _font->atlasVersion(); }

void Text::PopulateMesh(UIMesh& mesh, const Rect& rect, float) {
    const TextLayout& l = layout();
    Vector2 origin = rect.min();
    for (const TextQuad& q : l.quads) {
        Vector2 pos[4];
        for (int i = 0; i < 4; ++i) pos[i] = q.pos[i] + origin;
        // Set per quad, since glyphs can lie on different atlas pages and sprites bring their own
        // texture.
        mesh.SetTexture(q.texture, q.alphaTexture);
        mesh.AddQuad(pos, q.uv, q.color, q.replaceRgb);
    }
}

}  // namespace engine
