/*
 * Turns the pointer's state into calls on UI handlers. Process runs one press at a time through
 * three stages, down, held and up, and keeps what it learns in the single State behind S(), from
 * which the later stages read who was pressed and who may be dragged. RaycastTop finds the object
 * under the pointer; FindHandlerObject then climbs from it to the nearest object that handles an
 * event, and ExecuteOn calls the handlers there. Click sends the same press, release and click
 * without a raycast.
 */
#include "engine/ui/event_system.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/detail/canvas_layers.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/rect_transform_utility.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {
namespace {
struct State {
    PointerEventData data;
    bool pressActive = false;
    Ref<GameObject> selected;
    // The frame `over` was worked out for; SetOver writes the two together.
    long overFrame = -1;
    bool over = false;
};
State& S() {
    static State s;
    return s;
}

// The handlers of type H on one object, if it is active and they are enabled.
template <class H, class F>
bool ExecuteOn(GameObject* obj, F&& fn) {
    if (!obj || !obj->alive() || !obj->activeInHierarchy()) return false;
    bool any = false;
    // Copy the pointers first: a handler may add or remove components.
    H* found[8];
    int n = 0;
    for (auto& c : obj->components()) {
        // Handlers past the eighth of one type on an object are not called.
        if (n == 8) break;
        if (!c->alive() || !c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c.get())) found[n++] = h;
    }
    for (int i = 0; i < n; ++i) {
        fn(*found[i]);
        any = true;
    }
    return any;
}

// Climbs from `start` itself towards the root. An inactive object is passed over and the search
// goes on with its parent; null comes back for a null start or when nothing on the way handles H.
template <class H>
GameObject* FindHandlerObject(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        GameObject& go = t->gameObject();
        if (!go.activeInHierarchy()) continue;
        for (auto& c : go.components())
            if (c->alive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return &go;
    }
    return nullptr;
}

// Executes on the first object from `start` upwards that has handlers of type H.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* start, F&& fn) {
    GameObject* target = FindHandlerObject<H>(start);
    if (target) ExecuteOn<H>(target, fn);
    return target;
}

bool PointInQuad(const Vector2 q[4], Vector2 p) {
    // Inside a convex quad when p is on the same side of every edge.
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        Vector2 a = q[i], b = q[(i + 1) % 4];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // On the line through an edge the cross product is about zero and tells no side, so the
        // other edges decide.
        if (std::fabs(cross) < 1e-9f) continue;
        int s = cross > 0 ? 1 : -1;
        // The first edge sets the sign, so corners may run either way round. For the square (0,0),
        // (1,0), (1,1), (0,1) and p = (2, 0.5), the first edge gives 0.5 and the second -1:
        // outside.
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    return true;
}

// A negative width means no clipping; points on the border count as inside.
bool InClip(const UIClipRect& c, Vector2 p) { return c.w < 0 || (p.x >= c.x && p.x <= c.x + c.w && p.y >= c.y && p.y <= c.y + c.h); }

bool Hits(const detail::CanvasLayer& layer, const detail::GraphicVisit& v, Vector2 screen) {
    Graphic& g = *v.graphic;
    if (!g.raycastTarget || !v.blocksRaycasts || !InClip(v.clip, screen)) return false;
    if (!layer.worldSpace) {
        // Here the world matrix leads to screen coordinates, so its inverse brings the pointer
        // into the graphic's own space for HitTest.
        Vector4 local = glm::inverse(*v.world) * Vector4(screen, 0, 1);
        return g.HitTest(Vector2(local));
    }
    Rect r = g.rectTransform().rect();
    Vector2 q[4];
    // The corners go round the rectangle, since PointInQuad takes neighbours in the array as
    // edges. One corner that cannot be projected makes the whole graphic a miss.
    Vector2 corners[4] = {r.min(), {r.xMax(), r.yMin()}, r.max(), {r.xMin(), r.yMax()}};
    for (int i = 0; i < 4; ++i)
        if (!detail::ToScreen(layer, *v.world, corners[i], q[i])) return false;
    return PointInQuad(q, screen);
}

void SetOver(bool over) {
    S().over = over;
    S().overFrame = Time::frameCount();
}
}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<RaycastResult> out;
    static std::vector<detail::CanvasLayer> layers;
    detail::CollectLayers(layers);
    std::vector<RaycastResult> inLayer;
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        if (!it->raycast) continue;
        inLayer.clear();
        const detail::CanvasLayer& layer = *it;
        detail::WalkLayer(layer, [&](const detail::GraphicVisit& v) {
            if (Hits(layer, v, screen)) inLayer.push_back({v.graphic, &v.graphic->gameObject(), layer.sortingOrder});
        });
        out.insert(out.end(), inLayer.rbegin(), inLayer.rend());  // the last drawn is on top
        if (!inLayer.empty()) break;                              // it blocks the layers below
    }
    return out;
}

GameObject* EventSystem::RaycastTop(Vector2 screen) {
    static std::vector<detail::CanvasLayer> layers;
    detail::CollectLayers(layers);
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        if (!it->raycast) continue;
        GameObject* top = nullptr;
        const detail::CanvasLayer& layer = *it;
        // Each hit replaces the one before, so the last drawn graphic wins without a list being
        // built.
        detail::WalkLayer(layer, [&](const detail::GraphicVisit& v) {
            if (Hits(layer, v, screen)) top = &v.graphic->gameObject();
        });
        if (top) return top;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject() {
    State& s = S();
    // Raycasts only if no result is stored for this frame; after a press, hold or release, Process
    // has already stored one.
    if (s.overFrame != Time::frameCount()) SetOver(RaycastTop(Input::pointerScreenPosition()) != nullptr);
    return s.over;
}

GameObject* EventSystem::currentSelectedGameObject() { return S().selected.get(); }

void EventSystem::SetSelectedGameObject(GameObject* obj) {
    State& s = S();
    GameObject* old = s.selected.get();
    if (old == obj) return;
    // Stored before either handler runs, so an OnDeselect that asks for the current selection gets
    // the new object.
    s.selected = obj;
    if (old) ExecuteOn<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (obj) ExecuteOn<ISelectHandler>(obj, [](ISelectHandler& h) { h.OnSelect(); });
}

const PointerEventData& EventSystem::pointer() { return S().data; }

void EventSystem::Reset() { S() = State{}; }

void EventSystem::Process() {
    State& s = S();
    PointerEventData& d = s.data;
    Vector2 pos = Input::pointerScreenPosition();

    if (Input::GetPointerDown()) {
        // Objects made or moved since the last draw must be where the player sees them.
        UISystem::ForceLayout();
        GameObject* hit = RaycastTop(pos);
        SetOver(hit != nullptr);
        d = PointerEventData{};
        d.position = d.pressPosition = pos;
        d.pointerCurrentRaycast = hit;
        d.eligibleForClick = true;
        s.pressActive = true;
        SetSelectedGameObject(FindHandlerObject<ISelectHandler>(hit));
        GameObject* press = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
        // Nobody took the press, so the nearest click handler stands in for it: a tap on a label
        // inside a button presses the button.
        if (!press) press = FindHandlerObject<IPointerClickHandler>(hit);
        d.pointerPress = press;
        // Looked up apart from the press, so a button in a scrolling list can hold the press while
        // the list above it gets the drag.
        GameObject* drag = FindHandlerObject<IDragHandler>(hit);
        d.pointerDrag = drag;
        ExecuteOn<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
    } else if (Input::GetPointer() && s.pressActive) {
        d.delta = pos - d.position;
        d.position = pos;
        GameObject* hit = RaycastTop(pos);
        SetOver(hit != nullptr);
        d.pointerCurrentRaycast = hit;
        GameObject* drag = d.pointerDrag.get();
        // Measured straight from the press point, not along the path: with a threshold of 10, an
        // offset of (6, 8) is exactly 10 and starts the drag.
        if (drag && !d.dragging && glm::length(pos - d.pressPosition) >= dragThreshold) {
            ExecuteOn<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            // Set after OnBeginDrag; the first OnDrag then follows in the same frame.
            d.dragging = true;
            // The drag takes the press away: the pressed widget is released without a click.
            if (GameObject* press = d.pointerPress.get(); press && press != drag) {
                ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
                d.eligibleForClick = false;
                // Cleared so the release below sends no second OnPointerUp. An object that is both
                // pressed and dragged keeps its press until then.
                d.pointerPress = nullptr;
            }
        }
        if (d.dragging) ExecuteOn<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
    }

    // Not an else, so a press and a release reported in one frame are both handled. pressActive
    // drops a release whose press was not seen here or was forgotten by Reset.
    if (Input::GetPointerUp() && s.pressActive) {
        d.delta = pos - d.position;
        d.position = pos;
        GameObject* hit = RaycastTop(pos);
        SetOver(hit != nullptr);
        d.pointerCurrentRaycast = hit;
        if (GameObject* press = d.pointerPress.get()) {
            ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            // The release must land on the pressed object, or on something below it whose nearest
            // click handler is that object. After sliding off, only OnPointerUp is sent.
            if (d.eligibleForClick && FindHandlerObject<IPointerClickHandler>(hit) == press)
                ExecuteOn<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
        }
        if (d.dragging) ExecuteOn<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
        d.pointerPress = nullptr;
        d.pointerDrag = nullptr;
        d.pointerCurrentRaycast = nullptr;
        d.dragging = false;
        s.pressActive = false;
    }
}

bool EventSystem::Click(GameObject& obj) {
    State& s = S();
    if (!obj.activeInHierarchy()) return false;
    // A real press or drag may be under way, so its data is put aside and restored at the end. The
    // selection made below stays.
    PointerEventData saved = s.data;
    PointerEventData& d = s.data;
    d = PointerEventData{};
    if (auto* rt = obj.GetComponent<RectTransform>()) d.position = d.pressPosition = RectTransformUtility::ScreenCenter(*rt);
    d.pointerCurrentRaycast = &obj;
    d.eligibleForClick = true;
    SetSelectedGameObject(FindHandlerObject<ISelectHandler>(&obj));
    GameObject* press = ExecuteHierarchy<IPointerDownHandler>(&obj, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    if (!press) press = FindHandlerObject<IPointerClickHandler>(&obj);
    if (press) {
        ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        // As with a real release, an object that took the press without being the nearest click
        // handler gets no click; the result is still true.
        if (FindHandlerObject<IPointerClickHandler>(&obj) == press)
            ExecuteOn<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    s.data = saved;
    return press != nullptr;
}

}  // namespace engine
