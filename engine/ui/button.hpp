#pragma once
// Button: onClick when a press that started on it is released on it.
#include "engine/core/event.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    // Clicks it from code (only when it is active and interactable, like a tap).
    void Press();
};

}  // namespace engine
