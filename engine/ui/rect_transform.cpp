/*
 * Works out a rectangle from its parent's size, the anchors, the size delta and the pivot, and
 * keeps the transform's local position in step with it. The _synced fields remember the last
 * agreed parent, anchor point, local position and anchored position; Sync() compares them with the
 * present to tell an outside move from a parent that changed. Setters that alter the rectangle
 * call Sync() first, write their values, then call Changed(), which moves the transform and
 * updates the children. A screen-space root takes its size from the canvas and is not moved here.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

// A rectangle coming or going changes what the layout walks; from its first wake (or its first
// reconcile, whichever is first) its object's pose is a layout input.
RectTransform::RectTransform() { Transform::LayoutChanged(); }
RectTransform::~RectTransform() { Transform::LayoutChanged(); }
void RectTransform::Awake() {
    transform().MarkLayoutInput();
    Transform::LayoutChanged();
}

// Looks at the direct parent only; if that has no RectTransform the result is null, and callers
// use a zero size or the origin.
RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    Vector2 size;
    if (_rootCanvas && _rootCanvas->isScreenSpaceRoot()) {
        size = _rootCanvas->rootSize();
        return Rect(-0.5f * size.x, -0.5f * size.y, size.x, size.y);
    }
    RectTransform* p = parentRect();
    Vector2 parentSize = p ? p->rect().size() : Vector2(0);
    // In a parent 400 wide, anchors 0.25 to 0.75 and a size delta of -20 give 200 - 20 = 180. With
    // pivot 0.5 the rectangle runs from -90 to 90, as the pivot is the origin. Nothing is cached,
    // so each call climbs the parents again.
    size = parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
    return Rect(-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y);
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return Vector2(0);
    Rect pr = p->rect();
    // The anchor point in the parent's space, taken between the two anchors by the pivot. A
    // centred parent 400 wide with anchors 0 and 1 and pivot 0.25 gives -200 + 100 = -100.
    return pr.min() + pr.size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

void RectTransform::Sync() const {
    if (_rootCanvas && _rootCanvas->isScreenSpaceRoot()) return;  // the canvas places itself
    Transform& t = transform();
    t.MarkLayoutInput();
    const Transform* parent = t.parent();
    Vector2 ref = AnchorReference();
    Vector3 lp = t.localPosition();
    if (!_synced) {
        // The first call accepts the local position as it stands and derives the anchored position
        // from it.
        _synced = true;
    } else if (parent != _syncedParent) {
        // Re-parented. If the local values were kept (SetParent(p, false), a template placed
        // under a container) keep the anchored position; otherwise the world position was kept.
        if (lp == _syncedLocal) {
            lp = Vector3(ref + _syncedAnchored, lp.z);
            t.SetLocalPosition(lp);
        }
    } else if (ref != _syncedReference) {
        // The parent's rectangle moved the anchors: follow them.
        lp += Vector3(ref - _syncedReference, 0);
        t.SetLocalPosition(lp);
    }
    _syncedParent = parent;
    _syncedReference = ref;
    _syncedLocal = lp;
    // Derived from the local position, so a move made directly on the transform shows up as a new
    // anchored position.
    _syncedAnchored = Vector2(lp) - ref;
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return _syncedAnchored;
}
Vector3 RectTransform::anchoredPosition3D() const {
    Sync();
    return Vector3(_syncedAnchored, transform().localPosition().z);
}
// Distance of the lower-left corner from the lower anchor. Anchored at 20 with size delta 100 and
// pivot 0.5, the two offsets are -30 and 70; their difference is the size delta.
Vector2 RectTransform::offsetMin() const { return anchoredPosition() - _sizeDelta * _pivot; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + _sizeDelta * (Vector2(1) - _pivot); }

void RectTransform::SetAnchoredPosition(Vector2 v) { SetAnchoredPosition3D(Vector3(v, transform().localPosition().z)); }

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    // Brings _syncedReference up to date before it is used. The children need no refresh, since
    // their anchors depend on this rectangle's size and pivot, not on its position.
    Sync();
    Vector3 lp(_syncedReference + Vector2(v), v.z);
    if (lp != transform().localPosition()) transform().SetLocalPosition(lp);
    _syncedLocal = lp;
    _syncedAnchored = Vector2(v);
}

// Runs a change to the rectangle keeping the anchored position, then lets the children follow.
void RectTransform::Changed() {
    Transform::LayoutChanged();
    // Relies on the caller's Sync() before the change; without it, a direct move of the transform
    // made since the last one would be lost here.
    Vector2 ap = _syncedAnchored;
    Vector3 lp = transform().localPosition();
    Vector2 ref = AnchorReference();
    if (!(_rootCanvas && _rootCanvas->isScreenSpaceRoot())) {
        Vector3 want(ref + ap, lp.z);
        if (want != lp) transform().SetLocalPosition(want);
        _syncedReference = ref;
        _syncedLocal = want;
    }
    RefreshChildren();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (v == _anchorMin) return;
    Sync();
    _anchorMin = v;
    Changed();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (v == _anchorMax) return;
    Sync();
    _anchorMax = v;
    Changed();
}
// Sets both anchors in one change, so the children follow once and never see a size made from one
// old and one new anchor.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == _anchorMin && max == _anchorMax) return;
    Sync();
    _anchorMin = min;
    _anchorMax = max;
    Changed();
}
void RectTransform::SetPivot(Vector2 v) {
    if (v == _pivot) return;
    Sync();
    _pivot = v;
    Changed();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == _sizeDelta) return;
    Sync();
    _sizeDelta = v;
    Changed();
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 d = v - offsetMin();
    Sync();
    _sizeDelta -= d;
    // Keeps the opposite corner still. With offsets -30 and 70 and pivot 0.5, a new minimum of -10
    // makes the size delta 80 and the anchored position 30, so the maximum stays 70.
    _syncedAnchored += d * (Vector2(1) - _pivot);
    Changed();
}
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 d = v - offsetMax();
    Sync();
    _sizeDelta += d;
    _syncedAnchored += d * _pivot;
    Changed();
}

void RectTransform::Stretch(Vector2 insetMin, Vector2 insetMax) {
    Sync();
    _anchorMin = Vector2(0);
    _anchorMax = Vector2(1);
    // Insets count inwards. 10 and 30 in a parent 400 wide give a size delta of -40, so a width of
    // 360.
    _sizeDelta = -(insetMin + insetMax);
    _syncedAnchored = insetMin + _sizeDelta * _pivot;
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    RectTransform* p = parentRect();
    float parentSize = p ? p->rect().size()[i] : 0;
    Vector2 sd = _sizeDelta;
    // Solves rect()'s size formula for the size delta: 180 wanted in a parent of 400 with anchors
    // 0.25 to 0.75 gives -20. The other axis keeps its value.
    sd[i] = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromMax = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromMax ? 1.0f : 0.0f;
    Sync();
    _anchorMin[axis] = anchor;
    _anchorMax[axis] = anchor;
    _sizeDelta[axis] = size;
    // Measured from the edge to the pivot. Inset 10, size 100 and pivot 0.5 give 60 from the left
    // edge and -60 from the right.
    _syncedAnchored[axis] = fromMax ? -inset - size * (1 - _pivot[axis]) : inset + size * _pivot[axis];
    Changed();
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    Rect r = rect();
    // Order is lower left, upper left, upper right, lower right.
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    // Reconcile the chain from the top so the world matrix is current.
    RectTransform* chain[64];
    int n = 0;
    // Filled from this object upwards and read back in reverse, so ancestors come first.
    for (const RectTransform* r = this; r && n < 64; r = r->parentRect()) chain[n++] = const_cast<RectTransform*>(r);
    while (n-- > 0) chain[n]->Sync();
    GetLocalCorners(out);
    const Matrix4& m = transform().localToWorldMatrix();
    for (int i = 0; i < 4; ++i) out[i] = Vector3(m * Vector4(out[i], 1));
}

void RectTransform::Refresh() {
    // The canvas goes first because a root's rect() takes its size from it.
    if (_rootCanvas) _rootCanvas->RefreshRoot();
    Sync();
    RefreshChildren();
}

void RectTransform::RefreshChildren() {
    for (Transform* c : transform().children()) {
        if (!c->alive()) continue;
        if (auto* rt = c->gameObject().GetComponent<RectTransform>()) {
            // Each child is reconciled before its own children. The descent stops at a child
            // without a RectTransform, just as parentRect() does going up.
            rt->Sync();
            rt->RefreshChildren();
        }
    }
}

}  // namespace engine
