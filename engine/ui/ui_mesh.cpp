/*
 * Collects vertices and indices and groups the indices into batches by texture. Shapes append
 * their geometry first and then call Extend, which lengthens the last batch or opens a new one.
 */
#include "engine/ui/ui_mesh.hpp"

namespace engine {

void UIMesh::SetTexture(Texture* texture, bool alphaTexture) {
    _texture = texture;
    _alpha = alphaTexture;
}

// Called after the n indices were added.
void UIMesh::Extend(std::uint32_t n) {
    // The indices are already in, so a new batch starts n back: a second quad with another texture
    // makes 12 indices and starts at 6.
    if (batches.empty() || batches.back().texture != _texture || batches.back().alphaTexture != _alpha)
        batches.push_back({_texture, _alpha, static_cast<std::uint32_t>(indices.size()) - n, 0});
    batches.back().indexCount += n;
}

void UIMesh::AddQuad(const Vector2 pos[4], const Vector2 uv[4], const Color& color, bool replaceRgb) {
    auto base = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({pos[i], uv[i], color, replaceRgb});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    Extend(6);
}

void UIMesh::AddFan(const UIMeshVertex* verts, int count) {
    // Fewer than three points enclose no area, and count - 2 below would not be positive.
    if (count < 3) return;
    auto base = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < count; ++i) vertices.push_back(verts[i]);
    for (int i = 1; i + 1 < count; ++i) {
        indices.push_back(base);
        indices.push_back(base + static_cast<std::uint32_t>(i));
        indices.push_back(base + static_cast<std::uint32_t>(i) + 1);
    }
    Extend(static_cast<std::uint32_t>(count - 2) * 3);
}

}  // namespace engine
