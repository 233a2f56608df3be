#pragma once
// Selectable: the common part of widgets that react to touches: whether they are interactable
// (their own flag and every CanvasGroup above them) and the colour tint of their target graphic
// for the normal, pressed, selected and disabled states.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/color.hpp"
#include "engine/ui/pointer_events.hpp"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white;
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color selectedColor{0.961f, 0.961f, 0.961f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // seconds of real time
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Pressed, Selected, Disabled };

    bool interactable() const { return _interactable; }
    void SetInteractable(bool v) { _interactable = v; }
    // Its own flag and every CanvasGroup above it.
    bool IsInteractable() const;

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Graphic* targetGraphic() const { return _target.get(); }
    void SetTargetGraphic(Graphic* g);

    State currentState() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnSelect() override { _selected = true; }
    void OnDeselect() override { _selected = false; }

protected:
    Selectable() = default;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool pointerPressedHere() const;

private:
    Color TargetTint() const;
    bool _interactable = true;
    bool _pressed = false;
    bool _selected = false;
    Ref<Graphic> _target;
    bool _targetSet = false;
    Color _fadeFrom = Color::white, _fadeTo = Color::white;
    float _fadeTime = 0;
    bool _fadeStarted = false;
};

}  // namespace engine
