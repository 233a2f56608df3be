#pragma once
// Texture2D: a picture for materials (main textures, sprites, particles, the sky). Pixels stay on
// the CPU side and go to whichever renderer is installed on first use, so textures made before
// the GL backend starts, or in a test that swaps renderers, still show. Materials sample with
// repeat, so tiling and scrolling offsets wrap.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/ui_draw_list.hpp"

namespace engine {

class Renderer;
struct Image;

class Texture2D {
public:
    Texture2D(int width, int height, std::vector<std::uint8_t> rgba, bool linearFilter = true);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    static std::shared_ptr<Texture2D> FromImage(const Image& image, bool linearFilter = true);
    // An image by resource path; cached per path; none (with the loader's warning) when missing.
    static std::shared_ptr<Texture2D> Load(std::string_view path);
    // A soft white dot, the default look of particles.
    static const std::shared_ptr<Texture2D>& SoftDot();
    static void ClearCache();

    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<std::uint8_t>& pixels() const { return _rgba; }
    void SetPixels(std::vector<std::uint8_t> rgba);  // same size; uploaded again on next use

    // The current renderer's id for this texture, uploading as needed.
    TextureId id();

private:
    void Release();
    int _width, _height;
    std::vector<std::uint8_t> _rgba;
    bool _linear;
    bool _dirty = false;
    std::uint64_t _uploadedTo = 0;  // the renderer's serial
    TextureId _id = 0;
};

}  // namespace engine
