#pragma once
// RectTransform: the rectangle of a UI object, laid out against its parent's rectangle by anchors
// and a pivot. It sits beside the object's Transform and writes the Transform's local position
// (the pivot's place in the parent's space, the parent's pivot at the origin); scale and rotation
// stay the Transform's own. The root of a screen-space canvas spans the screen in canvas units,
// so every UI Transform's world position is in screen pixels.
//
//   size     = parentSize * (anchorMax - anchorMin) + sizeDelta
//   position = parentRect.min + parentSize * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
//
// The anchored position is kept when the parent's rectangle changes, as in common engines, and
// setting the Transform's local position directly moves the anchored position with it.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/rect.hpp"

namespace engine {

class Canvas;

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform();
    ~RectTransform() override;

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    Vector2 anchoredPosition() const;
    Vector3 anchoredPosition3D() const;
    Vector2 offsetMin() const;  // lower-left corner relative to the lower-left anchor
    Vector2 offsetMax() const;  // upper-right corner relative to the upper-right anchor

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPosition3D(Vector3 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Stretches to the parent with the given insets (left, bottom) and (right, top).
    void Stretch(Vector2 insetMin = {0, 0}, Vector2 insetMax = {0, 0});
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rectangle in this object's own space: the pivot at the origin.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Corners in world space (screen pixels under an overlay canvas): bottom-left, top-left,
    // top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    void GetLocalCorners(Vector3 out[4]) const;
    RectTransform* parentRect() const;

    // Brings the local position up to date with the parent's rectangle, for this object and
    // every RectTransform below it. The UI does this each frame; call it to read world positions
    // right after changing a parent in the same frame.
    void Refresh();

protected:
    void Awake() override;

private:
    friend class Canvas;
    friend class UISystem;
    Vector2 AnchorReference() const;
    void Sync() const;
    void RefreshChildren();
    void Changed();

    Vector2 _anchorMin{0.5f, 0.5f}, _anchorMax{0.5f, 0.5f}, _pivot{0.5f, 0.5f}, _sizeDelta{100, 100};
    Canvas* _rootCanvas = nullptr;  // set by a screen-space root canvas on this object

    // What the local position was last reconciled against.
    mutable bool _synced = false;
    mutable const Transform* _syncedParent = nullptr;
    mutable Vector2 _syncedReference{0};
    mutable Vector3 _syncedLocal{0};
    mutable Vector2 _syncedAnchored{0};
};

}  // namespace engine
