#pragma once
// The pointer's events as UI components receive them. A component takes an event by deriving
// from the matching handler interface; the event goes to the first active and enabled handler
// found from the touched object upwards.
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {

class GameObject;

struct PointerEventData {
    Vector2 position{0};       // screen pixels
    Vector2 pressPosition{0};
    Vector2 delta{0};          // movement since the last frame, pixels
    Ref<GameObject> pointerPress;     // the object that took the press
    Ref<GameObject> pointerDrag;      // the object that takes the drag
    Ref<GameObject> pointerCurrentRaycast;  // what the pointer is over now
    bool dragging = false;
    bool eligibleForClick = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Told on press that a drag may follow (a scroll list stops gliding under the finger).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace engine
