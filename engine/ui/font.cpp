/*
 * Rasterises glyphs on first use and remembers them by code point, size and weight. GetGlyph is
 * the centre: on a miss it sets the face's size, lets FreeType render, asks Pack for room on the
 * last opened page and writes the bitmap there. When that page has no room it opens another, and
 * at kMaxPages ClearAtlas wipes them all and raises the version. Without a face, metrics and
 * advances are estimated from the pixel size, so text can still be laid out.
 */
#include "engine/ui/font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/io/resources.hpp"

namespace engine {
namespace {

FT_Library Library() {
    // Runs once. A failed start is remembered as null too, so later calls neither try again nor
    // repeat the error line.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            Log::Error("font: FreeType failed to start; text will not be drawn");
            return static_cast<FT_Library>(nullptr);
        }
        return l;
    }();
    return lib;
}

std::uint64_t GlyphKey(char32_t cp, int px, bool bold) {
    // Bit 0 is the weight, bits 1 to 10 the size, and the code point starts at bit 20. 'A' (65) at
    // 16 px in bold gives 65 * 1048576 + 32 + 1 = 68157473.
    return (static_cast<std::uint64_t>(cp) << 20) | (static_cast<std::uint64_t>(px & 0x3FF) << 1) | (bold ? 1u : 0u);
}
}  // namespace

struct Font::Face {
    FT_Face face = nullptr;
    int currentSize = 0;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
    bool SetSize(int px) {
        // A FreeType face has one active size, shared by glyphs, metrics and kerning, so each of
        // them calls this first; a repeated size costs nothing.
        if (currentSize == px) return true;
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px)) != 0) return false;
        currentSize = px;
        return true;
    }
};

Font::Font() { OpenPage(); }
// Defined here because the header only declares Face, and unique_ptr needs the full type to delete
// it.
Font::~Font() = default;

bool Font::hasFace() const { return _regular != nullptr; }

std::shared_ptr<Font> Font::Load(const std::filesystem::path& regular, const std::filesystem::path& bold) {
    FT_Library lib = Library();
    if (!lib) return nullptr;
    auto open = [&](const std::filesystem::path& p) -> std::unique_ptr<Face> {
        auto f = std::make_unique<Face>();
        if (FT_New_Face(lib, p.string().c_str(), 0, &f->face) != 0) {
            f->face = nullptr;
            return nullptr;
        }
        return f;
    };
    auto font = std::shared_ptr<Font>(new Font());
    font->_regular = open(regular);
    if (!font->_regular) {
        Log::Error("font: cannot open '{}'", regular.string());
        return nullptr;
    }
    if (!bold.empty()) font->_bold = open(bold);
    return font;
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font = [] {
        std::vector<std::pair<std::filesystem::path, std::filesystem::path>> candidates;
        const std::array<std::filesystem::path, 3> systemDirs = {"/usr/share/fonts/truetype/dejavu",
                                                                 "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu"};
        for (auto& d : systemDirs) candidates.emplace_back(d / "DejaVuSans.ttf", d / "DejaVuSans-Bold.ttf");
        if (auto p = Resources::Locate("Fonts/DejaVuSans", ".ttf")) {
            auto b = Resources::Locate("Fonts/DejaVuSans-Bold", ".ttf");
            candidates.emplace_back(*p, b ? *b : std::filesystem::path{});
        }
        // The first regular face that opens wins, system folders before the program's own. A file
        // that exists but cannot be read just moves the search on, and a missing bold file is
        // passed as an empty path.
        for (auto& [regular, bold] : candidates) {
            std::error_code ec;
            if (!std::filesystem::exists(regular, ec)) continue;
            if (auto f = Load(regular, std::filesystem::exists(bold, ec) ? bold : std::filesystem::path{})) return f;
        }
        Log::Error("font: no DejaVu Sans found (install fonts-dejavu-core); text will lay out but not draw");
        return std::shared_ptr<Font>(new Font());
    }();
    return font;
}

int Font::QuantizeSize(float pixels) {
    // Written as a negation so that NaN also ends up as 1.
    if (!(pixels > 1.0f)) return 1;
    int p = static_cast<int>(std::lround(pixels));
    if (p <= 48) return p;
    // Adding half a step before the division rounds to the nearest one: 49 becomes 51 / 4 * 4 =
    // 48, and 50 becomes 52. Below, 130 becomes 134 / 8 * 8 = 128.
    if (p <= 128) return (p + 2) / 4 * 4;
    return std::min((p + 4) / 8 * 8, 256);
}

Font::Face* Font::FaceFor(bool bold) { return bold && _bold ? _bold.get() : _regular.get(); }

Font::Metrics Font::GetMetrics(int px, bool bold) {
    Face* f = FaceFor(bold);
    if (!f || !f->SetSize(px)) {
        // Fixed proportions stand in for a face: 20 px gives 16, -4 and 23.4.
        float p = static_cast<float>(px);
        return {0.8f * p, -0.2f * p, 1.17f * p};
    }
    // FreeType gives these in 64ths of a pixel, so 1216 means 19 px.
    const FT_Size_Metrics& m = f->face->size->metrics;
    return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(m.descender) / 64.0f,
            static_cast<float>(m.height) / 64.0f};
}

float Font::Kerning(char32_t left, char32_t right, int px, bool bold) {
    Face* f = FaceFor(bold);
    if (!f || !FT_HAS_KERNING(f->face) || !f->SetSize(px)) return 0;
    FT_Vector k{};
    // Kerning is looked up by glyph index, not by code point.
    FT_UInt a = FT_Get_Char_Index(f->face, left), b = FT_Get_Char_Index(f->face, right);
    if (FT_Get_Kerning(f->face, a, b, FT_KERNING_DEFAULT, &k) != 0) return 0;
    return static_cast<float>(k.x) / 64.0f;
}

bool Font::Pack(int w, int h, int& x, int& y) {
    // A texel of gap around every glyph, so filtering never reaches a neighbour.
    if (w + 2 > kPageSize || h + 2 > kPageSize) return false;
    // Shelves start at texel 1 and each glyph takes one texel more than its width: after a 20 wide
    // glyph at x = 1 the next goes to 22. One that would pass the right edge starts a new shelf
    // below the tallest glyph.
    if (_shelfX + w + 1 > kPageSize) {
        _shelfY += _shelfH + 1;
        _shelfX = 1;
        _shelfH = 0;
    }
    if (_shelfY + h + 1 > kPageSize) return false;
    x = _shelfX;
    y = _shelfY;
    _shelfX += w + 1;
    _shelfH = std::max(_shelfH, h);
    return true;
}

void Font::OpenPage() {
    // Pages are kept once made (a clear only wipes them), so no texture a mesh still points at
    // goes away under it.
    if (_open == static_cast<int>(_pages.size()))
        _pages.push_back(std::make_unique<Texture>(kPageSize, kPageSize, std::vector<std::uint8_t>{}));
    else
        _pages[static_cast<std::size_t>(_open)]->Reset(kPageSize, kPageSize);
    // From here Pack fills the new page only; room left on earlier pages is not used again until a
    // clear.
    ++_open;
    _shelfX = _shelfY = 1;
    _shelfH = 0;
}

void Font::ClearAtlas() {
    // References that GetGlyph returned earlier end here, so callers must not keep one across a
    // later GetGlyph call that may clear.
    _glyphs.clear();
    // The spare pages shrink to a texel until they are needed again.
    for (auto& p : _pages) p->Reset(1, 1);
    _open = 0;
    OpenPage();
    ++_atlasVersion;
}

const Font::Glyph& Font::GetGlyph(char32_t cp, int px, bool bold) {
    // The key has ten bits for the size; a larger one would share a key with a smaller.
    px = std::clamp(px, 1, 1023);
    std::uint64_t key = GlyphKey(cp, px, bold);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;

    Glyph g;
    Face* f = FaceFor(bold);
    if (!f || !f->SetSize(px) || FT_Load_Char(f->face, cp, FT_LOAD_RENDER) != 0) {
        // Stored like any other glyph, so a failed load is not tried again until a clear.
        g.advance = 0.5f * static_cast<float>(px);
        return _glyphs.emplace(key, g).first->second;
    }
    FT_GlyphSlot slot = f->face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g.advance = static_cast<float>(slot->advance.x) / 64.0f;
    g.bearingX = static_cast<float>(slot->bitmap_left);
    g.bearingY = static_cast<float>(slot->bitmap_top);
    int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    if (w > 0 && h > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
        int x, y;
        bool placed = Pack(w, h, x, y);
        if (!placed && w + 2 <= kPageSize && h + 2 <= kPageSize) {
            if (_open < kMaxPages) {
                OpenPage();
                placed = Pack(w, h, x, y);
            } else {
                // Every page is full: start over; texts lay out again on the version change.
                Log::Info("font: glyph pages full, rebuilding");
                ClearAtlas();
                // This goes one level deep: the glyph fits an empty page, and ClearAtlas has just
                // opened one.
                return GetGlyph(cp, px, bold);
            }
        }
        if (!placed) {
            // Larger than a page: it lays out but draws nothing.
            return _glyphs.emplace(key, g).first->second;
        }
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col) {
                // Rows in FreeType's bitmap are pitch bytes apart, which can be more than the
                // width.
                std::uint8_t cov = bm.buffer[row * bm.pitch + col];
                std::uint8_t* p = &rgba[(static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(col)) * 4];
                // White with coverage in alpha: right whether the backend reads the texture as
                // coverage or as an ordinary image.
                p[0] = p[1] = p[2] = 255;
                p[3] = cov;
            }
        g.page = _open - 1;
        page(g.page).Write(x, y, w, h, rgba.data());
        g.width = w;
        g.height = h;
        g.atlasX = x;
        g.atlasY = y;
    }
    return _glyphs.emplace(key, g).first->second;
}

}  // namespace engine
