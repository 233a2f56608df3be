#pragma once
// ScrollRect: drags its content inside a viewport, glides on after a flick and springs back at
// the ends (Elastic) or stops there (Clamped). Buttons inside still click on a tap; a drag past
// the threshold takes the press away from them.
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/rect.hpp"

#include "engine/core/component.hpp"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const { return _content.get(); }
    void SetContent(RectTransform* c) { _content = c; }
    // The visible window; this object's own rectangle when none.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* v) { _viewport = v; }

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // of the speed left after one second
    Vector2 velocity{0};
    Event<Vector2> onValueChanged;

    // 0 at the left/bottom end, 1 at the right/top end.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }
    void StopMovement() { velocity = Vector2(0); }
    bool dragging() const { return _dragging; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 p);
    void SetNormalized(float v, int axis);
    bool LocalCursor(Vector2 screen, Vector2& local) const;

    Ref<RectTransform> _content, _viewport;
    Rect _viewBounds, _contentBounds;
    Vector2 _pointerStart{0}, _contentStart{0}, _prevPosition{0};
    Rect _prevViewBounds, _prevContentBounds;
    bool _dragging = false;
};

}  // namespace engine
