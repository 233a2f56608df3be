#pragma once
// UIMesh: what a graphic draws, in its own rectangle's space. Vertex colours are relative to the
// graphic's colour: multiplied by it, or (rich-text colours, inline sprites) replacing its rgb
// and keeping its alpha, so a colour change or a fade does not rebuild the mesh.
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/color.hpp"

namespace engine {

class Texture;

struct UIMeshVertex {
    Vector2 pos;
    Vector2 uv;
    Color color = Color::white;
    bool replaceRgb = false;
};

struct UIMeshBatch {
    Texture* texture = nullptr;  // null: plain white
    bool alphaTexture = false;
    std::uint32_t firstIndex = 0, indexCount = 0;
};

class UIMesh {
public:
    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
    bool empty() const { return indices.empty(); }
    // Later geometry uses this texture.
    void SetTexture(Texture* texture, bool alphaTexture = false);
    void AddQuad(const Vector2 pos[4], const Vector2 uv[4], const Color& color = Color::white, bool replaceRgb = false);
    // A convex polygon as a fan from its first vertex.
    void AddFan(const UIMeshVertex* verts, int count);

    std::vector<UIMeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UIMeshBatch> batches;

private:
    void Extend(std::uint32_t n);
    Texture* _texture = nullptr;
    bool _alpha = false;
};

}  // namespace engine
