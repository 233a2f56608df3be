/*
 * Moves a content rectangle within a viewport by drag, glide and spring. UpdateBounds measures
 * both rectangles in the viewport's space, and CalculateOffset tells from them how far the content
 * has left its range, so the bounds must be fresh before offsets are taken. Drag events set the
 * position directly; LateUpdate moves the content when no drag is on, estimates the velocity while
 * one is, and raises onValueChanged after a change.
 */
#include "engine/ui/scroll_rect.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/rect_transform_utility.hpp"

namespace engine {
namespace {
// Softens a pull past the end: the result grows ever more slowly and stays below viewSize. With a
// view of 550, a pull of 100 gives (1 - 1 / 1.1) * 550 = 50. The sign of the pull is kept.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}
// A critically damped spring toward the target (the usual smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // The step reached or passed the target, so it lands there with no speed left instead of
    // swinging back.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}
}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (_viewport) return _viewport.get();
    return GetComponent<RectTransform>();
}

bool ScrollRect::LocalCursor(Vector2 screen, Vector2& local) const {
    RectTransform* v = viewport();
    return v && RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, screen, local);
}

// The corners go through world space into the viewport's space, so a scaled or rotated content is
// measured by its enclosing box.
void ScrollRect::UpdateBounds() {
    RectTransform* v = viewport();
    if (!v || !_content) return;
    _viewBounds = v->rect();
    Vector3 corners[4];
    _content->GetWorldCorners(corners);
    Matrix4 toView = v->transform().worldToLocalMatrix();
    Vector2 mn(1e30f), mx(-1e30f);
    for (auto& c : corners) {
        Vector2 p(toView * Vector4(c, 1));
        mn = glm::min(mn, p);
        mx = glm::max(mx, p);
    }
    // Content smaller than the view is treated as filling it, placed by its pivot.
    Vector2 size = mx - mn, view = _viewBounds.size(), pivot = _content->pivot();
    for (int a = 0; a < 2; ++a)
        if (size[a] < view[a]) {
            // With a view of 400, content of 300 and a vertical pivot of 1, the lower bound drops
            // by 100 and the upper one stays, which keeps short content at the top.
            float excess = view[a] - size[a];
            mn[a] -= excess * pivot[a];
            mx[a] += excess * (1 - pivot[a]);
        }
    _contentBounds = Rect::MinMax(mn, mx);
}

// The correction that closes a gap between content and view edge once the content has moved by
// delta. For a view of 0..400 and content of 0..1000, a delta of 50 leaves a gap on the left and
// gives -50. Unrestricted movement gets no correction.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset(0);
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 mn = _contentBounds.min(), mx = _contentBounds.max();
    if (horizontal) {
        mn.x += delta.x;
        mx.x += delta.x;
        if (mn.x > _viewBounds.xMin()) offset.x = _viewBounds.xMin() - mn.x;
        else if (mx.x < _viewBounds.xMax()) offset.x = _viewBounds.xMax() - mx.x;
    }
    if (vertical) {
        mn.y += delta.y;
        mx.y += delta.y;
        if (mx.y < _viewBounds.yMax()) offset.y = _viewBounds.yMax() - mx.y;
        else if (mn.y > _viewBounds.yMin()) offset.y = _viewBounds.yMin() - mn.y;
    }
    return offset;
}

// An axis that is switched off keeps its current position. The bounds are measured again after a
// move, since later offsets depend on them.
void ScrollRect::SetContentPosition(Vector2 p) {
    Vector2 cur = _content->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p != cur) {
        _content->SetAnchoredPosition(p);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = Vector2(0); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !_content) return;
    UpdateBounds();
    // Starts from the press position, not the current one, so the distance covered before the drag
    // began counts too.
    if (!LocalCursor(e.pressPosition, _pointerStart)) return;
    _contentStart = _content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!_dragging || !_content) return;
    Vector2 local;
    if (!LocalCursor(e.position, local)) return;
    UpdateBounds();
    // Worked out from the start of the drag each time, so earlier corrections do not add up.
    Vector2 position = _contentStart + (local - _pointerStart);
    Vector2 offset = CalculateOffset(position - _content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        // The offset has just put the content at its end; this lets it go past by the softened
        // amount. Pulled 100 too far in a view of 550, it shows 50 beyond the end.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, _viewBounds.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, _viewBounds.height);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::OnDisable() {
    // Cleared here so that the component does not come back still in a drag.
    _dragging = false;
    velocity = Vector2(0);
}

void ScrollRect::LateUpdate() {
    if (!_content) return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2(0));
    if (!_dragging && dt > 0 && (offset != Vector2(0) || velocity != Vector2(0))) {
        Vector2 position = _content->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                float speed = velocity[a];
                // The target is the end the content has left. The spring starts with the glide's
                // velocity, so a flick runs over the end before it returns.
                position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                velocity[a] = speed;
            } else if (inertia) {
                // The power of dt makes the decay independent of the frame rate: at 0.135, a speed
                // of 1000 falls to 135 after one second, in however many steps.
                velocity[a] *= std::pow(decelerationRate, dt);
                // The decay alone would take very long to reach zero, and the content would keep
                // creeping.
                if (std::fabs(velocity[a]) < 1) velocity[a] = 0;
                position[a] += velocity[a] * dt;
            } else {
                velocity[a] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // The bounds still describe the content before this step, so the step itself is passed
            // as the delta.
            Vector2 clamp = CalculateOffset(position - _content->anchoredPosition());
            position += clamp;
            // Gliding into the end stops there.
            for (int a = 0; a < 2; ++a)
                if (clamp[a] != 0) velocity[a] = 0;
        }
        SetContentPosition(position);
    }
    if (_dragging && inertia && dt > 0) {
        Vector2 v = (_content->anchoredPosition() - _prevPosition) / dt;
        // Blends the measured speed in over several frames to even out jerky input: at 0.02 s a
        // fifth of the difference, from 0.1 s on all of it. It needs _prevPosition before it is
        // updated below.
        velocity = velocity + (v - velocity) * std::min(dt * 10, 1.0f);
    }
    if (_viewBounds != _prevViewBounds || _contentBounds != _prevContentBounds || _content->anchoredPosition() != _prevPosition) {
        onValueChanged.Raise(normalizedPosition());
        // Stored after the event, so a move made by a listener through SetNormalizedPosition does
        // not raise it again next frame.
        _prevPosition = _content->anchoredPosition();
        _prevViewBounds = _viewBounds;
        _prevContentBounds = _contentBounds;
    }
}

Vector2 ScrollRect::normalizedPosition() {
    UpdateBounds();
    Vector2 out;
    for (int a = 0; a < 2; ++a) {
        float hidden = _contentBounds.size()[a] - _viewBounds.size()[a];
        // View 0..400 and content -150..850 hide 600, giving 150 / 600 = 0.25. With nothing hidden
        // there is no range to divide by, and the result is 0 or 1.
        out[a] = hidden > 1e-3f ? (_viewBounds.min()[a] - _contentBounds.min()[a]) / hidden
                                : (_viewBounds.min()[a] > _contentBounds.min()[a] ? 1.0f : 0.0f);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalized(p.x, 0);
    SetNormalized(p.y, 1);
}

// The inverse of normalizedPosition: with 600 hidden, 0.5 wants the content's lower bound 300
// below the view's. It does not limit v, and it moves an axis even when dragging along it is
// switched off.
void ScrollRect::SetNormalized(float v, int axis) {
    if (!_content) return;
    UpdateBounds();
    float hidden = _contentBounds.size()[axis] - _viewBounds.size()[axis];
    float wantMin = _viewBounds.min()[axis] - v * hidden;
    Vector2 pos = _content->anchoredPosition();
    float shift = wantMin - _contentBounds.min()[axis];
    if (std::fabs(shift) < 1e-4f) return;
    pos[axis] += shift;
    _content->SetAnchoredPosition(pos);
    UpdateBounds();
}

}  // namespace engine
