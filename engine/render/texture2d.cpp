/*
 * Holds pictures on the CPU and uploads them lazily to the current renderer. id() is where
 * uploading happens: it compares the stored renderer serial with the current one, then creates,
 * updates or reuses the texture. SetPixels only marks the pixels as changed. Load shares one
 * texture per path through a cache that also keeps it alive.
 */
#include "engine/render/texture2d.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/io/resources.hpp"
#include "engine/render/renderer.hpp"

namespace engine {
namespace {
// The transparent comparator std::less<> lets Load search with a string_view without building a
// string.
std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> cache;
    return cache;
}
}  // namespace

Texture2D::Texture2D(int width, int height, std::vector<std::uint8_t> rgba, bool linearFilter)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _rgba(std::move(rgba)), _linear(linearFilter) {
    // Uploads read width * height * 4 bytes from this buffer, so its length must match exactly.
    // Missing bytes become 255 (opaque white) and surplus ones are cut.
    _rgba.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 255);
}

Texture2D::~Texture2D() { Release(); }

std::shared_ptr<Texture2D> Texture2D::FromImage(const Image& image, bool linearFilter) {
    return std::make_shared<Texture2D>(image.width, image.height, image.rgba, linearFilter);
}

std::shared_ptr<Texture2D> Texture2D::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto image = Resources::LoadImage(path);
    // A failed load is not cached, so the next call for that path tries again.
    if (!image) return nullptr;
    auto tex = FromImage(*image);
    cache.emplace(std::string(path), tex);
    return tex;
}

const std::shared_ptr<Texture2D>& Texture2D::SoftDot() {
    static const std::shared_ptr<Texture2D> dot = [] {
        const int n = 32;
        std::vector<std::uint8_t> px(static_cast<std::size_t>(n * n * 4));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Measures from pixel centres, which keeps the dot symmetric: x = 0 gives -0.96875
                // and x = 31 gives 0.96875.
                float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                float a = std::clamp(1.0f - d, 0.0f, 1.0f);
                // Smooths the linear falloff at both ends: 0.5 stays 0.5, while 0.25 drops to
                // about 0.156.
                a = a * a * (3 - 2 * a);
                std::uint8_t* p = &px[static_cast<std::size_t>((y * n + x) * 4)];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<std::uint8_t>(a * 255.0f + 0.5f);
            }
        return std::make_shared<Texture2D>(n, n, std::move(px));
    }();
    return dot;
}

// Textures still held elsewhere live on, but a later Load of the same path makes a separate
// object.
void Texture2D::ClearCache() { Cache().clear(); }

void Texture2D::SetPixels(std::vector<std::uint8_t> rgba) {
    // Keeps the buffer at the size that id() passes to the renderer.
    rgba.resize(_rgba.size(), 255);
    _rgba = std::move(rgba);
    _dirty = true;
}

void Texture2D::Release() {
    // Only the renderer that made the id can take it back; a replaced renderer has forgotten it.
    Renderer& r = Renderer::Get();
    if (_id != 0 && _uploadedTo == r.serial()) r.DestroyTexture(_id);
    _id = 0;
    _uploadedTo = 0;
}

TextureId Texture2D::id() {
    Renderer& r = Renderer::Get();
    // A new renderer needs a full upload, whatever _dirty says. That upload already carries the
    // latest pixels, so the flag is cleared here too.
    if (_uploadedTo != r.serial() || _id == 0) {
        _id = r.CreateTexture(_width, _height, _rgba.data(), _linear);
        _uploadedTo = r.serial();
        _dirty = false;
    } else if (_dirty) {
        r.UpdateTexture(_id, 0, 0, _width, _height, _rgba.data());
        _dirty = false;
    }
    return _id;
}

}  // namespace engine
