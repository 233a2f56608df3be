#pragma once
// SpriteRenderer: a picture on a quad in the x-y plane, facing -z, sized by its pixels per unit.
// Drawn with the transparent objects, both sides visible, tinted by `color`.
#include <memory>

#include "engine/render/renderer_component.hpp"
#include "engine/render/texture2d.hpp"

namespace engine {

class SpriteRenderer : public RendererComponent {
public:
    std::shared_ptr<Texture2D> sprite;  // none: a plain quad in `color`
    Vector4 color{1};
    float pixelsPerUnit = 100;
    bool flipX = false, flipY = false;

    // The quad's size in local units (the picture's pixels / pixelsPerUnit, 1 x 1 without one).
    Vector2 size() const;

    const std::shared_ptr<Material>& defaultMaterial() const override;
    void CollectDraws(DrawCollector& out) override;
};

}  // namespace engine
