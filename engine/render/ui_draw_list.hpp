#pragma once
// What the UI hands the renderer each frame: 2D triangles in screen pixels (origin bottom left),
// textured and tinted, split into commands that share a texture and a clip rectangle. Canvases are
// drawn after the 3D scene, in ascending sorting order.
#include <cstdint>
#include <vector>

namespace engine {

using TextureId = std::uint32_t;  // 0 means "no texture" (a plain white texel)

struct UIVertex {
    float x, y;          // pixels
    float u, v;          // texture coordinates, v = 0 at the top row of the image
    std::uint32_t rgba;  // 0xRRGGBBAA, straight (not premultiplied) alpha
};

struct UIClipRect {
    float x = 0, y = 0, w = -1, h = -1;  // pixels; w < 0 means no clipping
};

struct UIDrawCommand {
    TextureId texture = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    UIClipRect clip;
    bool alphaTexture = false;  // the texture holds coverage only (glyph atlases): colour = tint
};

struct UIDrawList {
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UIDrawCommand> commands;
    int sortingOrder = 0;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

inline std::uint32_t PackRGBA(float r, float g, float b, float a) {
    auto c = [](float v) { return static_cast<std::uint32_t>((v < 0 ? 0 : v > 1 ? 1 : v) * 255.0f + 0.5f); };
    return (c(r) << 24) | (c(g) << 16) | (c(b) << 8) | c(a);
}

}  // namespace engine
