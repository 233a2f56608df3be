/*
 * Each function hands Tween::To a getter and a setter that capture the widget by reference, the
 * end value, the duration and the widget's own address as the last argument.
 */
#include "engine/ui/ui_tween.hpp"

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

Tween UITween::AnchoredMove(RectTransform& rt, const Vector2& to, float d) {
    // The 2D position travels as a Vector3 with z 0; the setter drops z again.
    auto get = [&rt] { return Vector3(rt.anchoredPosition(), 0); };
    auto set = [&rt](Vector3 v) { rt.SetAnchoredPosition(Vector2(v)); };
    return Tween::To(get, set, Vector3(to, 0), d, &rt);
}
Tween UITween::Fade(Graphic& g, float alpha, float d) {
    return Tween::To([&g] { return g.color().a; }, [&g](float a) { g.SetAlpha(a); }, alpha, d, &g);
}
Tween UITween::Fade(CanvasGroup& g, float alpha, float d) {
    return Tween::To([&g] { return g.alpha; }, [&g](float a) { g.alpha = a; }, alpha, d, &g);
}
Tween UITween::ColorTo(Graphic& g, const Color& to, float d) {
    return Tween::To([&g] { return g.color(); }, [&g](Color c) { g.SetColor(c); }, to, d, &g);
}

}  // namespace engine
