#pragma once
// UIAtlas: one texture page the UI draws from, so a canvas of sprites, panels and text goes to the
// renderer in one or a few draws instead of one per texture change. Textures join it the first
// time a canvas draws them (their pixels stay theirs: the page holds a copy, kept current when
// they are written), with a border of repeated edge pixels so filtering never reaches a
// neighbour. It also holds a white block for untextured geometry. A texture that does not fit,
// is filtered by nearest texel, or is drawn with coordinates outside its own area keeps its own
// draw. When the page fills up while a frame's lists are built, it starts over and the lists of
// that frame are built again.
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class Texture;

class UIAtlas {
public:
    static constexpr int kSize = 2048;
    static constexpr int kPad = 2;
    static constexpr int kMaxItem = 1024;  // larger textures keep their own draws

    static UIAtlas& Get();

    // Where `texture` sits in the page as (u0, v0, width, height) in page coordinates, placing it
    // or bringing its copy up to date first; false when it stays out of the page.
    bool Place(Texture& texture, Vector4& where);
    // The page coordinates of a white texel, for untextured geometry.
    Vector2 WhiteUV() const;
    Texture& page();

    // Changes whenever coordinates handed out before may no longer hold (a placement or a start
    // over): draw lists built with older ones are rebuilt.
    std::uint64_t layoutVersion() const { return _layoutVersion; }
    // Grows when a texture with a copy in the page is written (its copy is refreshed when a list
    // that draws it is built, so lists kept from last frame are built again).
    static inline std::uint64_t copiesWritten = 0;
    // Called between frames: starts the page over if it filled up.
    void BeginFrame();
    // A texture found no room since the last start over.
    bool full() const { return _full; }
    void StartOverIfFull();

private:
    UIAtlas();
    bool Allocate(int w, int h, int& x, int& y);
    void Copy(Texture& t, int x0, int y0, int x1, int y1);
    void StartOver();

    Texture* _page;  // never destroyed: textures in statics may ask for it while the process exits
    std::uint32_t _generation = 1;
    std::uint64_t _layoutVersion = 1;
    int _shelfX = 0, _shelfY = 0, _shelfH = 0;
    bool _full = false;
    std::vector<std::uint8_t> _scratch;
};

}  // namespace engine
