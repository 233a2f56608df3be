#pragma once
// How drawing and touches see the canvases: as layers (root canvases and nested canvases with
// their own sorting), each walked in drawing order with the group alpha, the raycast blocking
// and the clip rectangle every graphic gets. Shared by the UI system and the event system.
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/ui_draw_list.hpp"

namespace engine {

class Canvas;
class Graphic;

namespace detail {

struct CanvasLayer {
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    std::uint64_t creationIndex = 0;
    bool worldSpace = false;
    bool raycast = false;      // a GraphicRaycaster on this canvas or one above it
    bool hasCamera = false;    // world space: a camera was given
    Matrix4 viewProjection{1};
    Vector2 screen{0};
    float pixelsPerUnit = 1;   // for text rasterisation
};

struct GraphicVisit {
    Graphic* graphic;
    const Matrix4* world;      // the graphic's local-to-world matrix
    float alpha;               // CanvasGroup alpha
    bool blocksRaycasts;
    UIClipRect clip;           // screen pixels; w < 0 means none
};

// Enabled layers in drawing order (ascending sorting order, then creation order).
void CollectLayers(std::vector<CanvasLayer>& out);

// Calls fn(visit) for each enabled graphic of an active object in the layer, in drawing order.
template <class F>
void WalkLayer(const CanvasLayer& layer, F&& fn);

// A point of a graphic's space to screen pixels; false when it is behind the camera.
bool ToScreen(const CanvasLayer& layer, const Matrix4& world, Vector2 local, Vector2& out);

// Non-template part of the walk.
struct WalkCallback {
    virtual ~WalkCallback() = default;
    virtual void Visit(const GraphicVisit& v) = 0;
};
void WalkLayerImpl(const CanvasLayer& layer, WalkCallback& cb);

template <class F>
void WalkLayer(const CanvasLayer& layer, F&& fn) {
    struct Cb final : WalkCallback {
        F& f;
        explicit Cb(F& f_) : f(f_) {}
        void Visit(const GraphicVisit& v) override { f(v); }
    } cb(fn);
    WalkLayerImpl(layer, cb);
}

}  // namespace detail
}  // namespace engine
