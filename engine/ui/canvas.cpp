/*
 * Tracks the enabled canvases, computes their scale and places screen-space roots over the screen.
 * RefreshRoot does the placing: it takes the scale from the CanvasScaler, compares it with the
 * last placement and rewrites the transform only when something differs. The same file combines
 * CanvasGroup state up the tree. Changes that can move rectangles or alter which canvas is a root
 * call Transform::LayoutChanged.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> r;
    return r;
}
std::uint64_t g_nextCanvas = 0;

Vector2 ScreenSize() {
    int w = Screen::width(), h = Screen::height();
    // Before a window or headless size exists, lay out at the reference size rather than at zero.
    if (w <= 0 || h <= 0) return {1080, 1920};
    return {static_cast<float>(w), static_cast<float>(h)};
}

// The scale a screen-space root's own scaler gives for this screen (1 without a scaler).
float ScalerScale(const Canvas& root, Vector2 screen) {
    auto* scaler = root.gameObject().GetComponent<CanvasScaler>();
    return scaler ? scaler->ComputeScaleFactor(screen.x, screen.y) : 1.0f;
}
}  // namespace

float CanvasScaler::ComputeScaleFactor(float w, float h) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1.0f;
    // Asked every frame by the layout, almost always for the screen and settings of the last time.
    const float in[5] = {w, h, referenceResolution.x, referenceResolution.y, matchWidthOrHeight};
    // The bytes are compared, not the values, so a mismatch such as 0 against -0 merely costs a
    // recalculation.
    if (_memoValid && std::memcmp(in, _memoIn, sizeof in) == 0) return _memoOut;
    float m = Clamp01(matchWidthOrHeight);
    // Blending in log space makes the ratios average geometrically. For 2160 x 1920 against 1080 x
    // 1920 with a match of 0.5, lw is 1 and lh is 0, so the scale is 2^0.5, about 1.414; a plain
    // average would give 1.5.
    float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
    std::memcpy(_memoIn, in, sizeof in);
    _memoOut = std::exp2(lw + (lh - lw) * m);
    _memoValid = true;
    return _memoOut;
}

// Walks from the object to the top of its tree: alpha 0.5 under a parent group of 0.8 gives 0.4.
// Disabled groups are skipped, including their ignoreParentGroups.
GroupState GroupStateOf(const GameObject& obj) {
    GroupState s;
    for (const Transform* t = &obj.transform(); t; t = t->parent()) {
        bool stop = false;
        for (auto& c : t->gameObject().components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || !g->alive() || !g->enabled()) continue;
            s.alpha *= g->alpha;
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            // Only noted here, so that the remaining groups on this same object still count before
            // the walk ends.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return s;
}

Canvas::Canvas() : _creationIndex(++g_nextCanvas) {}

const std::vector<Canvas*>& Canvas::all() { return Registry(); }

// Looks the rectangle up again if the cached one is gone, and adds one if the object has none. So
// even this const call can change the object.
RectTransform& Canvas::rectTransform() const {
    if (!_rect || !_rect->alive()) {
        _rect = gameObject().GetComponent<RectTransform>();
        if (!_rect) _rect = &gameObject().AddComponent<RectTransform>();
        _rect->_rootCanvas = const_cast<Canvas*>(this);
    }
    return *_rect;
}

void Canvas::Awake() {
    Transform::LayoutChanged();
    rectTransform();
    RefreshRoot();
    UISystem::Ensure();
}
void Canvas::OnEnable() {
    Transform::LayoutChanged();  // roots and the rectangles below them change
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) {
        // Keep creation order so equal sorting orders draw (and take touches) predictably.
        auto at = std::upper_bound(r.begin(), r.end(), this,
                                   [](const Canvas* a, const Canvas* b) { return a->_creationIndex < b->_creationIndex; });
        r.insert(at, this);
    }
    RefreshRoot();
}
void Canvas::OnDisable() {
    Transform::LayoutChanged();
    std::erase(Registry(), this);
}
void Canvas::OnDestroy() {
    Transform::LayoutChanged();
    std::erase(Registry(), this);
    // Clears the back pointer only if it still names this canvas, so another canvas's claim is
    // left alone.
    if (_rect && _rect->alive() && _rect->_rootCanvas == this) _rect->_rootCanvas = nullptr;
}

void Canvas::SetRenderMode(RenderMode mode) {
    _mode = mode;
    // No computed scale is negative, so -1 makes the next RefreshRoot of a screen-space root place
    // it anew.
    _placedScale = -1;
    Transform::LayoutChanged();
    RefreshRoot();
}

// A disabled canvas above does not count, so switching one off can turn the canvases below it into
// roots.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

// Goes on past the first hit, so the outermost enabled canvas wins; without one above, the canvas
// is its own root.
Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) root = c;
    return const_cast<Canvas*>(root);
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (root->_mode == RenderMode::WorldSpace) return 1.0f;
    return ScalerScale(*root, ScreenSize());
}

// A 2160 x 3840 screen at scale 2 gives 1080 x 1920 units.
Vector2 Canvas::rootSize() const { return ScreenSize() / scaleFactor(); }

void Canvas::RefreshRoot() {
    rectTransform();
    if (!isScreenSpaceRoot()) {
        // Forgets the placement, so a canvas that becomes a screen-space root again is placed even
        // if the screen stayed the same.
        _placedScale = -1;
        return;
    }
    // A screen-space root is its own root: its scale is what scaleFactor() gives, without looking
    // for the root again.
    Vector2 screen = ScreenSize();
    float s = ScalerScale(*this, screen);
    // This runs every frame; leaving here avoids marking the layout as changed when nothing
    // differs.
    if (screen == _placedScreen && s == _placedScale) return;
    _placedScreen = screen;
    _placedScale = s;
    Transform::LayoutChanged();
    Transform& t = transform();
    t.SetLocalRotation(kIdentity);
    // The position is the screen's centre in pixels, (540, 960) for 1080 x 1920.
    t.SetPosition(Vector3(screen * 0.5f, 0));
    Vector3 parentScale = t.parent() ? t.parent()->lossyScale() : Vector3(1);
    // Divides out the parent's scale so that the canvas ends up at s overall: under a parent
    // scaled by 2, s = 1 needs a local 0.5. A parent scale of 0 counts as 1 to avoid dividing by
    // zero.
    t.SetLocalScale(Vector3(s / (parentScale.x != 0 ? parentScale.x : 1), s / (parentScale.y != 0 ? parentScale.y : 1), 1));
    // Comes last because the children must see the new scale; _rect was set by the rectTransform()
    // call at the top.
    _rect->RefreshChildren();
}

}  // namespace engine
