#pragma once
// Font: a TrueType face (regular and bold) rasterised on demand by FreeType into glyph pages.
// Glyphs are rasterised at a handful of pixel sizes (see QuantizeSize) and scaled to the size a
// text asks for, so a pop-in scale animation does not fill the pages with one size per frame.
// Pages have a fixed size that the UI atlas (ui_atlas.hpp) takes four to a row: a font that needs
// more glyphs opens another page instead of growing one past what the atlas takes, so text keeps
// drawing in the same batches as the sprites and panels around it. A glyph never moves while its
// page lives; when all pages are full they are cleared and texts lay out again.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/texture.hpp"

namespace engine {

class Font {
public:
    struct Glyph {
        float advance = 0;              // pixels at the rasterised size
        float bearingX = 0, bearingY = 0;  // left and top of the bitmap from the pen on the baseline
        int width = 0, height = 0;      // bitmap size; 0 for blanks
        int page = 0;                   // the page holding the bitmap
        int atlasX = 0, atlasY = 0;     // bitmap's top-left texel in its page
    };
    struct Metrics {
        float ascender = 0, descender = 0, lineHeight = 0;  // pixels; descender is negative
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // DejaVu Sans from the system's fonts-dejavu-core, or assets/Fonts; a metrics-only font (text
    // lays out but draws nothing, with one error line) when neither can be read.
    static std::shared_ptr<Font> Default();
    // None, with an error line, when the regular face cannot be opened. A missing bold face falls
    // back to the regular one.
    static std::shared_ptr<Font> Load(const std::filesystem::path& regular, const std::filesystem::path& bold = {});

    bool hasFace() const;
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize, bool bold);
    Metrics GetMetrics(int pixelSize, bool bold);
    float Kerning(char32_t left, char32_t right, int pixelSize, bool bold);

    // The side of every glyph page, in texels: four pages and their borders fill a row of the
    // UI atlas.
    static constexpr int kPageSize = 508;
    // Pages a font may hold before it clears them all and starts again (1 MB each).
    static constexpr int kMaxPages = 12;

    Texture& page(int index) { return *_pages[static_cast<std::size_t>(index)]; }
    int pageCount() const { return _open; }
    // Grows when the pages are cleared and glyphs rasterised again; texts lay out again when it
    // changes. Opening a page moves no glyph, so it leaves the version as it is.
    std::uint32_t atlasVersion() const { return _atlasVersion; }

    // The pixel size glyphs are rasterised at for a wanted size: exact up to 48 px, then in
    // steps of 4 (up to 128) and 8, at most 256.
    static int QuantizeSize(float pixels);

private:
    struct Face;
    Font();
    Face* FaceFor(bool bold);
    bool Pack(int w, int h, int& x, int& y);
    void OpenPage();
    void ClearAtlas();

    std::unique_ptr<Face> _regular, _bold;
    std::vector<std::unique_ptr<Texture>> _pages;  // the first _open are in use; glyphs go into the last of them
    int _open = 0;
    std::unordered_map<std::uint64_t, Glyph> _glyphs;
    std::uint32_t _atlasVersion = 1;
    int _shelfX = 1, _shelfY = 1, _shelfH = 0;
};

}  // namespace engine
