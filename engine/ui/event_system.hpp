#pragma once
// EventSystem: the one pointer against the UI. Each frame, after input, it finds the topmost
// graphic under the pointer that takes touches (canvases by descending sorting order, then the
// last drawn within a canvas), sends press, release, click and drag events, and remembers whether
// the pointer is over UI so game input can leave such touches alone.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/ui/pointer_events.hpp"

namespace engine {

class Graphic;
class GameObject;

struct RaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    int sortingOrder = 0;
};

class EventSystem {
public:
    // True when the pointer is over a UI element that takes touches (this frame's position).
    static bool IsPointerOverGameObject();
    // The topmost UI object under a screen point, or none.
    static GameObject* RaycastTop(Vector2 screenPosition);
    // Every UI graphic under the point that takes touches, topmost first, down to and including
    // the first canvas layer that has a hit (lower layers are blocked by it).
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);

    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* obj);

    // As if the object were tapped: press, release and click go to its handlers (scripts and
    // tests). Returns false when nothing on it or above it takes a click or a press.
    static bool Click(GameObject& obj);

    // Pixels the pointer must travel before a press becomes a drag.
    static inline float dragThreshold = 10;

    // Run once a frame by the UI system, after input.
    static void Process();
    // Forgets the press, the drag and the selection (tests, scene changes).
    static void Reset();
    static const PointerEventData& pointer();
};

// Game input asks this before treating a touch as a fighter's drag.
class UI {
public:
    static bool IsPointerOverUI() { return EventSystem::IsPointerOverGameObject(); }
};

}  // namespace engine
