/*
 * Packs copies of textures into one page, shelf by shelf, and hands out their page coordinates.
 * Place is the way in: it asks Allocate for a spot when a texture has none in the current
 * generation, then has Copy write the whole texture, or later just its dirty rectangle. StartOver
 * raises the generation, which voids every placement without visiting the textures. A failed
 * allocation only sets _full; the page is emptied later, by BeginFrame or StartOverIfFull.
 */
#include "engine/ui/detail/ui_atlas.hpp"

#include <algorithm>
#include <cstring>

#include "engine/core/log.hpp"
#include "engine/ui/texture.hpp"

namespace engine {
namespace {
constexpr int kWhite = 4;  // the white block's side, at the page's top-left corner
}

UIAtlas& UIAtlas::Get() {
    static UIAtlas* atlas = new UIAtlas;
    return *atlas;
}

UIAtlas::UIAtlas() : _page(new Texture(kSize, kSize, {})) { StartOver(); }

Texture& UIAtlas::page() { return *_page; }

Vector2 UIAtlas::WhiteUV() const {
    // The centre of the 8 by 8 block StartOver writes, (2 + 2) / 2048, so filtering there blends
    // white with white.
    const float c = (kPad + kWhite * 0.5f) / static_cast<float>(kSize);
    return {c, c};
}

void UIAtlas::StartOver() {
    ++_generation;
    ++_layoutVersion;
    _full = false;
    _page->Reset(kSize, kSize);
    std::vector<std::uint8_t> white(static_cast<std::size_t>(kWhite + 2 * kPad) * (kWhite + 2 * kPad) * 4, 255);
    _page->Write(0, 0, kWhite + 2 * kPad, kWhite + 2 * kPad, white.data());
    // The first shelf begins with the white block already on it, so Allocate does not hand out its
    // texels.
    _shelfX = kWhite + 2 * kPad;
    _shelfY = 0;
    _shelfH = kWhite + 2 * kPad;
}

void UIAtlas::BeginFrame() {
    if (_full) StartOver();
}

void UIAtlas::StartOverIfFull() {
    if (!_full) return;
    Log::Info("[ui] texture atlas full, starting it over");
    StartOver();
}

bool UIAtlas::Allocate(int w, int h, int& x, int& y) {
    const int pw = w + 2 * kPad, ph = h + 2 * kPad;
    // A new shelf opens below the tallest item of the old one. A 508-texel font page takes 512
    // with its border: three fit beside the white block (8 + 3 * 512 = 1544), four on an empty
    // shelf, as 2048 is not past the edge.
    if (_shelfX + pw > kSize) {
        _shelfY += _shelfH;
        _shelfX = 0;
        _shelfH = 0;
    }
    if (_shelfY + ph > kSize) return false;
    x = _shelfX + kPad;
    y = _shelfY + kPad;
    _shelfX += pw;
    _shelfH = std::max(_shelfH, ph);
    return true;
}

// Copies the texture's region [x0, x1) x [y0, y1) into its place, with the border: a region on
// the texture's edge takes the repeated edge pixels beside it.
void UIAtlas::Copy(Texture& t, int x0, int y0, int x1, int y1) {
    const int w = t.width(), h = t.height();
    // Only a side on the texture's edge grows by kPad. With x0 = 0 and x1 = w a row holds two
    // repeats of the first pixel, w real ones and two repeats of the last.
    const int ax0 = x0 == 0 ? -kPad : x0, ay0 = y0 == 0 ? -kPad : y0;
    const int ax1 = x1 == w ? w + kPad : x1, ay1 = y1 == h ? h + kPad : y1;
    const int rw = ax1 - ax0, rh = ay1 - ay0;
    _scratch.resize(static_cast<std::size_t>(rw) * static_cast<std::size_t>(rh) * 4);
    const std::uint8_t* src = t.pixels().data();
    for (int row = 0; row < rh; ++row) {
        const int sy = std::clamp(ay0 + row, 0, h - 1);
        std::uint8_t* dst = _scratch.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(rw) * 4;
        const std::uint8_t* line = src + static_cast<std::size_t>(sy) * static_cast<std::size_t>(w) * 4;
        int col = 0;
        for (; col < rw && ax0 + col < 0; ++col) std::memcpy(dst + col * 4, line, 4);
        const int inner = std::min(rw, w - ax0) - col;
        if (inner > 0) {
            std::memcpy(dst + col * 4, line + static_cast<std::size_t>(ax0 + col) * 4, static_cast<std::size_t>(inner) * 4);
            col += inner;
        }
        for (; col < rw; ++col) std::memcpy(dst + col * 4, line + static_cast<std::size_t>(w - 1) * 4, 4);
    }
    _page->Write(t._atlasX + ax0, t._atlasY + ay0, rw, rh, _scratch.data());
}

namespace {
// Nearest and linear filtering read the same from a texture of one colour (a plain white sprite).
bool Uniform(const Texture& t) {
    const auto& px = t.pixels();
    for (std::size_t i = 4; i + 4 <= px.size(); i += 4)
        if (std::memcmp(&px[i], &px[0], 4) != 0) return false;
    return true;
}
}  // namespace

bool UIAtlas::Place(Texture& t, Vector4& where) {
    if (t.width() > kMaxItem || t.height() > kMaxItem || &t == _page) return false;
    // The size is tested first, so Uniform scans 64 texels at most.
    if (!t._linear && (t.width() * t.height() > 64 || !Uniform(t))) return false;
    if (t._atlasGeneration != _generation) {
        // One refusal holds for the rest of the generation, so the shelves are not tried again on
        // every draw.
        if (t._atlasRefused == _generation) return false;
        int x, y;
        if (!Allocate(t.width(), t.height(), x, y)) {
            // Full: this texture draws on its own for now; the page starts over between frames.
            t._atlasRefused = _generation;
            _full = true;
            return false;
        }
        t._atlasGeneration = _generation;
        t._atlasX = x;
        t._atlasY = y;
        ++_layoutVersion;
        Copy(t, 0, 0, t.width(), t.height());
        t._atlasDirtyX0 = t._atlasDirtyY0 = t._atlasDirtyX1 = t._atlasDirtyY1 = 0;
    } else if (t._atlasDirtyX1 > t._atlasDirtyX0 && t._atlasDirtyY1 > t._atlasDirtyY0) {
        // The place stays the same, so coordinates already handed out still hold and the layout
        // version is left alone.
        Copy(t, t._atlasDirtyX0, t._atlasDirtyY0, t._atlasDirtyX1, t._atlasDirtyY1);
        t._atlasDirtyX0 = t._atlasDirtyY0 = t._atlasDirtyX1 = t._atlasDirtyY1 = 0;
    }
    const float s = 1.0f / static_cast<float>(kSize);
    where = {static_cast<float>(t._atlasX) * s, static_cast<float>(t._atlasY) * s, static_cast<float>(t.width()) * s,
             static_cast<float>(t.height()) * s};
    return true;
}

}  // namespace engine
