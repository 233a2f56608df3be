#pragma once
// Canvas: a tree of UI objects drawn together. A root canvas in screen space covers the screen:
// its rectangle is the screen in canvas units (pixels / scale factor, see CanvasScaler) and its
// Transform maps canvas units to pixels. A world-space canvas lives in the scene and is projected
// through a camera's view-projection each frame. A nested canvas with overrideSorting draws as
// its own layer with its own sorting order (a popup raised above its screen, a touch blocker).
// Canvases draw after the 3D scene in ascending sorting order; equal orders in creation order.
#include <cstdint>
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

class RectTransform;

class Canvas final : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    RenderMode renderMode() const { return _mode; }
    void SetRenderMode(RenderMode mode);
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // Only for nested canvases: draw as a separate layer with this canvas's sorting order.
    bool overrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool v) { _overrideSorting = v; }

    bool isRootCanvas() const;
    bool isScreenSpaceRoot() const { return _mode == RenderMode::ScreenSpaceOverlay && isRootCanvas(); }
    // Draws as a layer of its own: a root, or a nested canvas with overrideSorting.
    bool isLayer() const { return isRootCanvas() || _overrideSorting; }
    Canvas* rootCanvas() const;
    // Canvas units to screen pixels (the root's CanvasScaler; 1 without one or in world space).
    float scaleFactor() const;
    // A screen-space root's size in canvas units.
    Vector2 rootSize() const;
    RectTransform& rectTransform() const;

    // World space: the camera's view-projection matrix, asked for each frame.
    void SetWorldCamera(std::function<Matrix4()> viewProjection) { _worldCamera = std::move(viewProjection); }
    const std::function<Matrix4()>& worldCamera() const { return _worldCamera; }
    // World space: glyphs are rasterised at this many pixels per world unit.
    float dynamicPixelsPerUnit = 100;
    // Sprite pixels per canvas unit at a sprite's own pixels-per-unit of 100.
    float referencePixelsPerUnit = 100;

    // Places a screen-space root over the current screen (the UI does it every frame).
    void RefreshRoot();
    std::uint64_t creationIndex() const { return _creationIndex; }

    // The enabled canvases, in creation order.
    static const std::vector<Canvas*>& all();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

public:
    Canvas();

private:
    RenderMode _mode = RenderMode::ScreenSpaceOverlay;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    std::function<Matrix4()> _worldCamera;
    std::uint64_t _creationIndex;
    mutable RectTransform* _rect = nullptr;
    Vector2 _placedScreen{-1};
    float _placedScale = -1;
};

}  // namespace engine
