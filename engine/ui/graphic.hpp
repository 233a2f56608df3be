#pragma once
// Graphic: something a canvas draws in its RectTransform's rectangle (UIImage, Text). It keeps its
// mesh and rebuilds it only when its content, its rectangle or its pixel density changed.
#include "engine/core/component.hpp"
#include "engine/core/color.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/ui_mesh.hpp"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    const Color& color() const { return _color; }
    virtual void SetColor(const Color& c) { _color = c; }
    void SetAlpha(float a) { SetColor(_color.WithAlpha(a)); }

    // Touches stop at this graphic (and go to the handlers on it and above it).
    bool raycastTarget = true;

    // The state tint a Selectable lays over its target graphic (and the Toggle's check mark
    // fade), kept apart from the colour game code sets.
    const Color& tint() const { return _tint; }
    void SetTint(const Color& c) { _tint = c; }

    RectTransform& rectTransform() const;
    // The nearest enabled canvas at or above this object; none outside a canvas.
    Canvas* canvas() const;

    // Call when what PopulateMesh draws has changed.
    void SetVerticesDirty() { _dirty = true; }
    // The mesh for drawing at `pixelsPerUnit` screen pixels per unit.
    const UIMesh& mesh(float pixelsPerUnit);
    // Grows each time the mesh is rebuilt.
    std::uint64_t meshVersion() const { return _meshVersion; }
    // A point in this graphic's own space: does it take a touch there?
    virtual bool HitTest(Vector2 localPoint) const;

protected:
    Graphic() = default;
    virtual void PopulateMesh(UIMesh& mesh, const Rect& rect, float pixelsPerUnit) = 0;
    // Extra reasons to rebuild (a font atlas that moved).
    virtual bool MeshOutdated() const { return false; }

private:
    Color _color = Color::white;
    Color _tint = Color::white;
    UIMesh _mesh;
    bool _dirty = true;
    Rect _meshRect{0, 0, -1, -1};
    float _meshPpu = -1;
    std::uint64_t _meshVersion = 0;
    mutable RectTransform* _rect = nullptr;
};

}  // namespace engine
