/*
 * Finds a graphic's rectangle and canvas, and rebuilds its mesh only when something it was built
 * from has changed.
 */
#include "engine/ui/graphic.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

RectTransform& Graphic::rectTransform() const {
    // The cached pointer is looked up again once its component is dead; an object without a
    // RectTransform is given one.
    if (!_rect || !_rect->alive()) {
        _rect = gameObject().GetComponent<RectTransform>();
        if (!_rect) _rect = &gameObject().AddComponent<RectTransform>();
    }
    return *_rect;
}

Canvas* Graphic::canvas() const {
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

const UIMesh& Graphic::mesh(float pixelsPerUnit) {
    Rect r = rectTransform().rect();
    // The stored rectangle and density start at -1 values, and _dirty starts true, so the first
    // call builds.
    if (_dirty || r != _meshRect || pixelsPerUnit != _meshPpu || MeshOutdated()) {
        _mesh.Clear();
        PopulateMesh(_mesh, r, pixelsPerUnit);
        _meshRect = r;
        _meshPpu = pixelsPerUnit;
        _dirty = false;
        ++_meshVersion;
    }
    return _mesh;
}

bool Graphic::HitTest(Vector2 localPoint) const { return rectTransform().rect().Contains(localPoint); }

}  // namespace engine
