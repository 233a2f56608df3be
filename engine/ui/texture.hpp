#pragma once
// Texture: pixels the UI draws with. The pixels stay on the CPU side and are handed to whichever
// renderer is installed on first use, so sprites made before the GL backend starts (or in a test
// that swaps renderers) still show.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/ui_draw_list.hpp"

namespace engine {

class Renderer;
struct Image;

class Texture {
public:
    Texture(int width, int height, std::vector<std::uint8_t> rgba, bool linearFilter = true);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> FromImage(const Image& image, bool linearFilter = true);

    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<std::uint8_t>& pixels() const { return _rgba; }

    // The renderer's id for this texture, uploading (or re-uploading to a new renderer) as needed.
    TextureId id();

    // Changes a region of the CPU copy; the renderer's copy follows on the next id().
    void Write(int x, int y, int width, int height, const std::uint8_t* rgba);
    // Grows or clears: the pixels become transparent and the renderer's copy is recreated.
    void Reset(int width, int height);

    // Every texture uploads again on its next use. For whoever replaces the renderer with a new
    // one that may sit at the old one's address (tests do).
    static void ForgetAllUploads();

private:
    friend class UIAtlas;
    void Release();
    int _width, _height;
    std::vector<std::uint8_t> _rgba;
    bool _linear;
    Renderer* _uploadedTo = nullptr;
    TextureId _id = 0;
    // The region written since the last upload.
    int _dirtyX0 = 0, _dirtyY0 = 0, _dirtyX1 = 0, _dirtyY1 = 0;
    // Its place in the UI atlas (see ui_atlas.hpp): valid while the generation matches, and the
    // region written since the atlas last copied it.
    std::uint32_t _atlasGeneration = 0;
    std::uint32_t _atlasRefused = 0;  // the generation that found no room for it
    int _atlasX = 0, _atlasY = 0;
    int _atlasDirtyX0 = 0, _atlasDirtyY0 = 0, _atlasDirtyX1 = 0, _atlasDirtyY1 = 0;
};

}  // namespace engine
