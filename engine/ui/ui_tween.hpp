#pragma once
// UITween: tweens of UI values (a rect's anchored position, a graphic's or a group's alpha, a
// graphic's colour). They live with the UI so that the animation module knows nothing about it;
// each is an ordinary Tween on the widget, stopped when the widget is destroyed.
//
//   UITween::Fade(image, 0, 0.3f).SetDelay(1).OnComplete([] { ... });
#include "engine/anim/tween.hpp"
#include "engine/core/color.hpp"
#include "engine/core/math.hpp"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

struct UITween {
    static Tween AnchoredMove(RectTransform& rt, const Vector2& to, float duration);
    static Tween Fade(Graphic& g, float alpha, float duration);
    static Tween Fade(CanvasGroup& g, float alpha, float duration);
    static Tween ColorTo(Graphic& g, const Color& to, float duration);
};

}  // namespace engine
