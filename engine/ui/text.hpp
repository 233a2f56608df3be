#pragma once
// Text: a label drawn from a TrueType font through a glyph atlas, with the rich-text tags of
// rich_text.hpp and inline sprites from a sprite set. Sizes are in canvas units (world units on a
// world-space canvas). Texts do not take touches unless raycastTarget is switched on, so a label
// over the arena never swallows the player's drag.
#include <memory>
#include <string>

#include "engine/ui/graphic.hpp"
#include "engine/ui/rich_text.hpp"
#include "engine/ui/text_layout.hpp"

namespace engine {

class Font;
class SpriteAsset;

class Text : public Graphic {
public:
    Text();

    const std::string& text() const { return _text; }
    void SetText(std::string text);

    const std::shared_ptr<Font>& font() const { return _font; }
    void SetFont(std::shared_ptr<Font> font);
    float fontSize() const { return _fontSize; }
    void SetFontSize(float size);
    bool bold() const { return _bold; }
    void SetBold(bool b);
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a);
    bool wrap() const { return _wrap; }
    void SetWrap(bool w);
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float s);
    bool richText() const { return _richText; }
    void SetRichText(bool r);
    TextOverflow overflow() const { return _overflow; }
    void SetOverflow(TextOverflow o);
    // Shrinks (or grows) the size within [min, max] until the text fits its rectangle.
    bool autoSize() const { return _autoSize; }
    void SetAutoSize(bool on, float minSize = 10, float maxSize = 72);
    // The sprite set inline sprites come from; none uses SpriteAsset::Default().
    void SetSpriteAsset(std::shared_ptr<SpriteAsset> asset);

    // The size auto-size settled on (fontSize without auto-size).
    float effectiveFontSize();
    // Width on one line and height wrapped at the current width, in units.
    float preferredWidth();
    float preferredHeight();
    const RichText& parsed();
    // The last layout (in the rectangle's space, origin at its lower left).
    const TextLayout& layout();
    // The caret before visible element `index` in the rectangle's own (pivot) space: x, the
    // baseline, and the line's ascender and descender.
    TextCaretStop CaretStop(int index);

protected:
    void PopulateMesh(UIMesh& mesh, const Rect& rect, float pixelsPerUnit) override;
    bool MeshOutdated() const override;

private:
    void Changed();
    float PixelsPerUnit() const;
    void Layout(float width, float height, bool wrap, float scale, float ppu, TextLayout& out);
    float FitScale(const Rect& r, float ppu);

    std::string _text;
    std::shared_ptr<Font> _font;
    std::shared_ptr<SpriteAsset> _sprites;
    float _fontSize = 36;
    bool _bold = false;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _wrap = true;
    float _lineSpacing = 1;
    bool _richText = true;
    TextOverflow _overflow = TextOverflow::Overflow;
    bool _autoSize = false;
    float _minSize = 10, _maxSize = 72;

    RichText _parsed;
    bool _parsedValid = false;
    TextLayout _layout;
    Rect _layoutRect{0, 0, -1, -1};
    float _layoutPpu = -1;
    float _scale = 1;
    bool _layoutValid = false;
    TextLayout _scratch;
    // Layout groups ask for preferred sizes every frame; they change only with the text.
    float _prefWidth = -1, _prefWidthPpu = -1;
    float _prefHeight = -1, _prefHeightPpu = -1, _prefHeightWidth = -1;
};

}  // namespace engine
