/*
 * Keeps RGBA pixels on the CPU and mirrors them into the current renderer only when id() is asked
 * for. Write changes the CPU copy and widens two pending rectangles, one for the renderer's
 * texture and one for the copy in the UI atlas; id() then creates the texture or sends just its
 * pending part. A live list, joined in the constructor and left in the destructor, lets one call
 * make all textures forget their uploads.
 */
#include "engine/ui/texture.hpp"

#include <algorithm>
#include <cstring>

#include "engine/io/resources.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/detail/ui_atlas.hpp"

namespace engine {
namespace {
// Never destroyed: textures held by other statics (the default font's atlas, cached sprites) die
// at exit in an order nobody controls, and each one takes itself off this list.
std::vector<Texture*>& Live() {
    static auto* live = new std::vector<Texture*>;
    return *live;
}
}  // namespace

void Texture::ForgetAllUploads() {
    for (Texture* t : Live()) {
        // The ids are dropped without DestroyTexture, because the renderer that made them may
        // already be gone.
        t->_uploadedTo = nullptr;
        t->_id = 0;
    }
}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, bool linearFilter)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _rgba(std::move(rgba)), _linear(linearFilter) {
    // Pads a short buffer with zero bytes or cuts a long one, so it holds exactly width * height *
    // 4 bytes; the row copies below count on that. A 0 x 0 request becomes 1 x 1 with 4 bytes.
    _rgba.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0);
    Live().push_back(this);
}

Texture::~Texture() {
    Release();
    std::erase(Live(), this);
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image, bool linearFilter) {
    return std::make_shared<Texture>(image.width, image.height, image.rgba, linearFilter);
}

void Texture::Release() {
    // Only the renderer that made the id can take it back; a replaced renderer has forgotten it.
    if (_id != 0 && _uploadedTo == &Renderer::Get()) _uploadedTo->DestroyTexture(_id);
    _id = 0;
    _uploadedTo = nullptr;
}

TextureId Texture::id() {
    Renderer& r = Renderer::Get();
    if (_uploadedTo != &r || _id == 0) {
        _id = r.CreateTexture(_width, _height, _rgba.data(), _linear);
        _uploadedTo = &r;
        // Creation sent the whole buffer, so earlier writes are already included.
        _dirtyX0 = _dirtyY0 = _dirtyX1 = _dirtyY1 = 0;
    } else if (_dirtyX1 > _dirtyX0 && _dirtyY1 > _dirtyY0) {
        int w = _dirtyX1 - _dirtyX0, h = _dirtyY1 - _dirtyY0;
        // UpdateTexture gets no row stride, so the rows are packed tightly first.
        std::vector<std::uint8_t> region(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        for (int row = 0; row < h; ++row)
            std::memcpy(region.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(w) * 4,
                        _rgba.data() + (static_cast<std::size_t>(_dirtyY0 + row) * static_cast<std::size_t>(_width) +
                                        static_cast<std::size_t>(_dirtyX0)) * 4,
                        static_cast<std::size_t>(w) * 4);
        r.UpdateTexture(_id, _dirtyX0, _dirtyY0, w, h, region.data());
        _dirtyX0 = _dirtyY0 = _dirtyX1 = _dirtyY1 = 0;
    }
    return _id;
}

void Texture::Write(int x, int y, int width, int height, const std::uint8_t* rgba) {
    // Clips the target to the texture. The source keeps its full width as stride: with x = -2 and
    // width 5, columns 0 to 2 are written from source columns 2 to 4.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + width, _width), y1 = std::min(y + height, _height);
    if (x1 <= x0 || y1 <= y0) return;
    for (int row = y0; row < y1; ++row)
        std::memcpy(_rgba.data() + (static_cast<std::size_t>(row) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x0)) * 4,
                    rgba + (static_cast<std::size_t>(row - y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x0 - x)) * 4,
                    static_cast<std::size_t>(x1 - x0) * 4);
    // An empty rectangle is replaced, otherwise it grows to the box around both writes. Unwritten
    // pixels inside the box are harmless, as they are resent from the CPU copy.
    if (_dirtyX1 <= _dirtyX0 || _dirtyY1 <= _dirtyY0) {
        _dirtyX0 = x0, _dirtyY0 = y0, _dirtyX1 = x1, _dirtyY1 = y1;
    } else {
        _dirtyX0 = std::min(_dirtyX0, x0), _dirtyY0 = std::min(_dirtyY0, y0);
        _dirtyX1 = std::max(_dirtyX1, x1), _dirtyY1 = std::max(_dirtyY1, y1);
    }
    // The draw list signature includes this counter, so a write makes the lists rebuild and the
    // atlas is asked about the texture again.
    if (_atlasGeneration != 0) ++UIAtlas::copiesWritten;
    if (_atlasDirtyX1 <= _atlasDirtyX0 || _atlasDirtyY1 <= _atlasDirtyY0) {
        _atlasDirtyX0 = x0, _atlasDirtyY0 = y0, _atlasDirtyX1 = x1, _atlasDirtyY1 = y1;
    } else {
        _atlasDirtyX0 = std::min(_atlasDirtyX0, x0), _atlasDirtyY0 = std::min(_atlasDirtyY0, y0);
        _atlasDirtyX1 = std::max(_atlasDirtyX1, x1), _atlasDirtyY1 = std::max(_atlasDirtyY1, y1);
    }
}

void Texture::Reset(int width, int height) {
    // With the id gone, the next id() creates a texture of the new size instead of updating one of
    // the old size.
    Release();
    _width = std::max(width, 1);
    _height = std::max(height, 1);
    _rgba.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0);
    _atlasGeneration = 0;  // a new size needs a new place in the UI atlas
    _atlasRefused = 0;
}

}  // namespace engine
