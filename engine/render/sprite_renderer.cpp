/*
 * Draws a sprite as a unit quad scaled to the picture's size, with the slot 0 material or the
 * default one. Flipping and tinting travel as extras of the single draw, so a material shared by
 * many sprites is never changed here.
 */
#include "engine/render/sprite_renderer.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.hpp"
#include "engine/render/detail/draw_collector.hpp"
#include "engine/render/mesh.hpp"

namespace engine {

const std::shared_ptr<Material>& SpriteRenderer::defaultMaterial() const {
    // Built once and shared by every sprite without a material; material() clones it before
    // handing out something to edit.
    static const std::shared_ptr<Material> m = [] {
        auto mat = Material::Create(ShaderKind::Unlit, "Sprites-Default");
        mat->blend = BlendMode::Transparent;
        mat->cull = CullMode::Off;
        return mat;
    }();
    return m;
}

Vector2 SpriteRenderer::size() const {
    if (!sprite) return Vector2(1);
    // Zero or negative values fall back to 100, which avoids dividing by zero: a 200 x 50 picture
    // becomes 2 x 0.5.
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return Vector2(static_cast<float>(sprite->width()) / ppu, static_cast<float>(sprite->height()) / ppu);
}

void SpriteRenderer::CollectDraws(DrawCollector& out) {
    const Material* m = sharedMaterial().get();
    if (!m) m = defaultMaterial().get();
    Vector2 s = size();
    Matrix4 model = glm::scale(transform().localToWorldMatrix(), Vector3(s.x, s.y, 1));
    Vector4 st = m->resolved().st;
    // Works on the local copy of scale (x, y) and offset (z, w). Scale 1 with offset 0 becomes -1
    // and 1, so u turns into 1 - u.
    if (flipX) st.x = -st.x, st.z += 1;
    if (flipY) st.y = -st.y, st.w += 1;
    DrawCollector::MeshExtras extras;
    extras.tint = color;
    extras.texture = sprite.get();
    extras.st = &st;
    out.AddMesh(*Mesh::Primitive(PrimitiveType::Quad), *m, model, sortingOrder, &extras);
}

}  // namespace engine
