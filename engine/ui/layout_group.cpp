/*
 * Measures children and places them in a row, a column or a grid, and fits an object to its
 * content. Sizes come from below: PreferredSizeOf() asks a nested group, which measures its own
 * children in turn. Positions go the other way: SetLayout() reads the group's current rectangle,
 * so that must be settled before its children are placed. Each group refills its own _children
 * buffer on every measure or layout, so measuring a nested group leaves the list its parent is
 * walking untouched. Place() is the one step that writes a group's result to a child.
 */
#include "engine/ui/layout_group.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace engine {

float PreferredSizeOf(RectTransform& rt, int axis) {
    GameObject& go = rt.gameObject();
    if (auto* le = go.GetComponent<LayoutElement>(); le && le->enabled()) {
        float v = axis == 0 ? le->preferredWidth : le->preferredHeight;
        // Tested per axis: with preferredWidth 80 and preferredHeight -1 the width is 80, while
        // the height still comes from the group or text below.
        if (v >= 0) return v;
    }
    if (auto* g = go.GetComponent<LayoutGroup>(); g && g->enabled()) return g->PreferredSize()[axis];
    if (auto* t = go.GetComponent<Text>(); t && t->enabled()) return axis == 0 ? t->preferredWidth() : t->preferredHeight();
    return 0;
}

void LayoutGroup::Children(std::vector<RectTransform*>& out) const {
    out.clear();
    for (Transform* c : transform().children()) {
        if (!c->alive() || !c->gameObject().activeSelf()) continue;
        auto* rt = c->gameObject().GetComponent<RectTransform>();
        if (!rt) continue;
        // A disabled LayoutElement does not count, so its ignoreLayout has no effect.
        if (auto* le = c->gameObject().GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
        out.push_back(rt);
    }
}

void LayoutGroup::Place(RectTransform& child, Vector2 topLeft, Vector2 size) const {
    // With both anchors on one point the size delta is the size itself, and the parent's size no
    // longer adds to it.
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    Vector2 p = child.pivot();
    // Turns a y-down corner into a y-up pivot position. Corner (10, 20), size (100, 40) and a
    // centred pivot give (60, -40).
    child.SetAnchoredPosition({topLeft.x + p.x * size.x, -(topLeft.y + (1 - p.y) * size.y)});
}

float LayoutGroup::AlignOffset(int axis, float available, float size) const {
    int a = static_cast<int>(childAlignment);
    // Reads the alignment as a cell of a 3 by 3 grid in row order: value 5 is column 2, row 1.
    // With 300 available and size 100 the offsets are 0, 100 and 200; a block larger than the
    // space gives a negative offset when centred or end aligned.
    int k = axis == 0 ? a % 3 : a / 3;
    static constexpr float kFactor[3] = {0, 0.5f, 1};
    return (available - size) * kFactor[k];
}

float HorizontalOrVerticalLayoutGroup::ChildSize(RectTransform& child, int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    return control ? PreferredSizeOf(child, axis) : child.rect().size()[axis];
}

// Adds sizes along the main axis and takes the largest across it. Three children 50 wide in a row
// with spacing 10 and side padding of 5 each give 150 + 20 + 10 = 180. With no children only the
// padding is left.
Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() {
    std::vector<RectTransform*>& children = _children;
    Children(children);
    int main = _vertical ? 1 : 0, cross = 1 - main;
    Vector2 s(0);
    for (RectTransform* c : children) {
        s[main] += ChildSize(*c, main);
        s[cross] = std::max(s[cross], ChildSize(*c, cross));
    }
    if (!children.empty()) s[main] += spacing * static_cast<float>(children.size() - 1);
    s.x += padding.left + padding.right;
    s.y += padding.top + padding.bottom;
    return s;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    std::vector<RectTransform*>& children = _children;
    Children(children);
    if (children.empty()) return;
    Rect r = GetComponent<RectTransform>()->rect();
    const int main = _vertical ? 1 : 0, cross = 1 - main;
    const Vector2 inner(r.width - padding.left - padding.right, r.height - padding.top - padding.bottom);
    const Vector2 padStart(padding.left, padding.top);
    const bool controlMain = main == 0 ? childControlWidth : childControlHeight;
    const bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
    const bool expandMain = main == 0 ? childForceExpandWidth : childForceExpandHeight;
    const bool expandCross = cross == 0 ? childForceExpandWidth : childForceExpandHeight;

    const std::size_t n = children.size();
    float total = spacing * static_cast<float>(n - 1);
    std::vector<float>& sizes = _sizes;
    sizes.resize(n);
    // All main sizes are read before the first Place(), since the free space can't be shared out
    // until the total is known.
    for (std::size_t i = 0; i < n; ++i) total += sizes[i] = ChildSize(*children[i], main);
    float extra = inner[main] - total;
    // Free space is split evenly and never taken away: children that don't fit keep their sizes
    // and overflow. Inner width 300 with two children of 100 and spacing 20 gives total 220, extra
    // 80 and share 40.
    float share = expandMain && extra > 0 ? extra / static_cast<float>(n) : 0;
    float block = total + share * static_cast<float>(n);
    float pos = padStart[main] + AlignOffset(main, inner[main], block);
    for (std::size_t i = 0; i < n; ++i) {
        RectTransform& c = *children[i];
        float size = controlMain ? sizes[i] + share : sizes[i];
        float slot = sizes[i] + share;
        // Stretching across needs both control and expand. An uncontrolled size is read here,
        // before Place() replaces the anchors it may depend on.
        float crossSize = controlCross ? (expandCross ? inner[cross] : PreferredSizeOf(c, cross)) : c.rect().size()[cross];
        Vector2 topLeft, sz;
        // A controlled child fills its slot; otherwise it keeps its size and is aligned inside. A
        // child of 100 in a slot of 140 moves by 20 when centred.
        topLeft[main] = pos + (controlMain ? 0 : AlignOffset(main, slot, size));
        topLeft[cross] = padStart[cross] + AlignOffset(cross, inner[cross], crossSize);
        sz[main] = size;
        sz[cross] = crossSize;
        Place(c, topLeft, sz);
        pos += slot + spacing;
    }
}

void GridLayoutGroup::Grid(int n, int& columns, int& rows) const {
    Rect r = GetComponent<RectTransform>()->rect();
    float innerW = r.width - padding.left - padding.right;
    int count = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            columns = count;
            // Rounds up, so a partly filled last row still counts: 7 children in 3 columns need 3
            // rows.
            rows = (n + columns - 1) / columns;
            break;
        case Constraint::FixedRowCount:
            rows = count;
            columns = std::max(1, (n + rows - 1) / rows);
            break;
        default: {
            float step = cellSize.x + spacing.x;
            // n columns need only n - 1 gaps, hence the extra spacing.x: width 320, cells of 100
            // and spacing 10 give 330 / 110 = 3. The small addend keeps an exact fit from being
            // lost to rounding.
            columns = step > 0 ? std::max(1, static_cast<int>(std::floor((innerW + spacing.x + 1e-3f) / step))) : 1;
            // Fewer children than would fit make a narrower block, so alignment works on the
            // columns in use.
            columns = std::min(columns, std::max(n, 1));
            rows = (n + columns - 1) / columns;
        }
    }
    if (n == 0) rows = 0;
}

Vector2 GridLayoutGroup::PreferredSize() {
    std::vector<RectTransform*>& children = _children;
    Children(children);
    int cols, rows;
    Grid(static_cast<int>(children.size()), cols, rows);
    float w = static_cast<float>(cols) * cellSize.x + static_cast<float>(std::max(cols - 1, 0)) * spacing.x;
    float h = static_cast<float>(rows) * cellSize.y + static_cast<float>(std::max(rows - 1, 0)) * spacing.y;
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void GridLayoutGroup::SetLayout() {
    std::vector<RectTransform*>& children = _children;
    Children(children);
    int n = static_cast<int>(children.size());
    // Past this point rows is at least 1, which the modulo and division by rows rely on.
    if (n == 0) return;
    int cols, rows;
    Grid(n, cols, rows);
    Rect r = GetComponent<RectTransform>()->rect();
    Vector2 inner(r.width - padding.left - padding.right, r.height - padding.top - padding.bottom);
    float blockW = static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x;
    float blockH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    Vector2 start(padding.left + AlignOffset(0, inner.x, blockW), padding.top + AlignOffset(1, inner.y, blockH));
    for (int i = 0; i < n; ++i) {
        int c, rw;
        // With 3 columns and 2 rows, child 3 lands in column 0, row 1 when filling across, and in
        // column 1, row 1 when filling down.
        if (startAxis == Axis::Horizontal) {
            c = i % cols;
            rw = i / cols;
        } else {
            rw = i % rows;
            c = i / rows;
        }
        // The fill order is mirrored, not the block: of 3 columns, column 0 becomes 2.
        if (startCorner == Corner::UpperRight || startCorner == Corner::LowerRight) c = cols - 1 - c;
        if (startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight) rw = rows - 1 - rw;
        Vector2 topLeft = start + Vector2(static_cast<float>(c) * (cellSize.x + spacing.x), static_cast<float>(rw) * (cellSize.y + spacing.y));
        Place(*children[static_cast<std::size_t>(i)], topLeft, cellSize);
    }
}

void ContentSizeFitter::SetLayout() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    // Asking the object itself would read its own LayoutElement; a fitter sizes to content.
    auto preferred = [&](int axis) {
        if (auto* g = GetComponent<LayoutGroup>(); g && g->enabled()) return g->PreferredSize()[axis];
        if (auto* t = GetComponent<Text>(); t && t->enabled()) return axis == 0 ? t->preferredWidth() : t->preferredHeight();
        // With neither a group nor a text the current size is returned, so the fit leaves it as it
        // is.
        return rt->rect().size()[axis];
    };
    // Width goes first because a flexible grid counts its columns, and so its rows, from the
    // current width.
    if (horizontalFit == FitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferred(0));
    if (verticalFit == FitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferred(1));
}

}  // namespace engine
