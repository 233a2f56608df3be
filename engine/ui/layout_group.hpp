#pragma once
// Layout groups place their active children (skipping those with LayoutElement::ignoreLayout):
// HorizontalLayoutGroup and VerticalLayoutGroup in a row or a column, GridLayoutGroup in cells.
// Placed children are anchored to the group's top left, as in common engines. ContentSizeFitter
// sizes an object to what its group (or text) prefers, for scroll list content. The UI runs
// layout once a frame, after LateUpdate, top down.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/text_layout.hpp"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void SetLayout() = 0;
    // The size this group would like for its current children.
    virtual Vector2 PreferredSize() = 0;

    // Groups alive anywhere: the layout pass looks for none on its nodes while there are none.
    static int liveCount() { return s_live; }

protected:
    LayoutGroup() {
        ++s_live;
        Transform::LayoutChanged();
    }
    ~LayoutGroup() override {
        --s_live;
        Transform::LayoutChanged();
    }
    // Children that take part, in sibling order.
    void Children(std::vector<RectTransform*>& out) const;
    // Puts a child's top-left corner at `topLeft` (offset from the group's top-left, y down)
    // with this size.
    void Place(RectTransform& child, Vector2 topLeft, Vector2 size) const;
    // Where a block of `size` starts inside `available` along one axis for the alignment.
    float AlignOffset(int axis, float available, float size) const;
    // Reused every frame so a steady layout allocates nothing.
    std::vector<RectTransform*> _children;
    std::vector<float> _sizes;

private:
    static inline int s_live = 0;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void SetLayout() override;
    Vector2 PreferredSize() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    float ChildSize(RectTransform& child, int axis) const;
    bool _vertical;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};
class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout() override;
    Vector2 PreferredSize() override;
    // Columns and rows for n children at the current width.
    void Grid(int n, int& columns, int& rows) const;
};

class ContentSizeFitter final : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void SetLayout();

    ContentSizeFitter() {
        ++s_live;
        Transform::LayoutChanged();
    }
    ~ContentSizeFitter() override {
        --s_live;
        Transform::LayoutChanged();
    }
    static int liveCount() { return s_live; }

private:
    static inline int s_live = 0;
};

// What a layout reads as a child's preferred size: its LayoutElement, its layout group, its
// text, in that order; 0 otherwise.
float PreferredSizeOf(RectTransform& rt, int axis);

}  // namespace engine
