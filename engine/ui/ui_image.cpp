/*
 * Turns a sprite or a flat colour into the triangles of one rectangle. Setters mark the vertices
 * dirty only when a value really changes; PopulateMesh then fits the rectangle to the sprite's
 * aspect if asked, sets the texture and hands over to the routine for the current type. Texture
 * coordinates come from a point's place in the fitted rectangle, so partial fills crop the picture
 * instead of squeezing it.
 */
#include "engine/ui/ui_image.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/sprite.hpp"

namespace engine {
namespace {
// Where a ray from c at `degrees` leaves the rectangle.
Vector2 Exit(const Rect& r, Vector2 c, float degrees) {
    float rad = degrees * kDeg2Rad;
    Vector2 d(std::cos(rad), std::sin(rad));
    // Rounding leaves cos(90°) slightly below zero. For a centre on the left edge, that would make
    // the left side limit the ray at distance 0 and collapse it, so tiny components count as zero.
    if (std::fabs(d.x) < 1e-6f) d.x = 0;
    if (std::fabs(d.y) < 1e-6f) d.y = 0;
    // The nearest side in the ray's direction wins. In a 100 x 50 rectangle at the origin, from
    // (50, 25) at 0 degrees, t is 50 and the exit is (100, 25).
    float t = 1e30f;
    if (d.x > 0) t = std::min(t, (r.xMax() - c.x) / d.x);
    if (d.x < 0) t = std::min(t, (r.xMin() - c.x) / d.x);
    if (d.y > 0) t = std::min(t, (r.yMax() - c.y) / d.y);
    if (d.y < 0) t = std::min(t, (r.yMin() - c.y) / d.y);
    if (t > 1e29f) t = 0;
    return c + d * std::max(t, 0.0f);
}
float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // An angle a hair below the start wraps to nearly 360; treating it as 0 lets Filled see that
    // the corner lies on the start ray.
    if (a > 360.0f - 1e-3f) a = 0;
    return a;
}
}  // namespace

void UIImage::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == _sprite) return;
    _sprite = std::move(sprite);
    SetVerticesDirty();
}
void UIImage::SetType(Type t) {
    if (t != _type) _type = t, SetVerticesDirty();
}
void UIImage::SetFillMethod(FillMethod m) {
    if (m != _fillMethod) _fillMethod = m, SetVerticesDirty();
}
void UIImage::SetFillOrigin(int o) {
    if (o != _fillOrigin) _fillOrigin = o, SetVerticesDirty();
}
void UIImage::SetFillAmount(float a) {
    // NaN and infinities become 0. A stored NaN would also differ from itself and dirty the mesh
    // on every call.
    a = std::isfinite(a) ? Clamp01(a) : 0.0f;
    if (a != _fillAmount) _fillAmount = a, SetVerticesDirty();
}
void UIImage::SetFillClockwise(bool cw) {
    if (cw != _fillClockwise) _fillClockwise = cw, SetVerticesDirty();
}
void UIImage::SetPreserveAspect(bool v) {
    if (v != _preserveAspect) _preserveAspect = v, SetVerticesDirty();
}
void UIImage::SetFillCenter(bool v) {
    if (v != _fillCenter) _fillCenter = v, SetVerticesDirty();
}
void UIImage::SetPixelsPerUnitMultiplier(float m) {
    // Sliced divides by this value, so it stays at 0.01 or more; NaN fails the comparison and
    // becomes 0.01 too.
    m = m > 0.01f ? m : 0.01f;
    if (m != _ppuMultiplier) _ppuMultiplier = m, SetVerticesDirty();
}

float UIImage::SpriteToUnits() const {
    Canvas* c = canvas();
    float ref = c ? c->referencePixelsPerUnit : 100.0f;
    // Canvas units per sprite pixel: a reference of 100 and a sprite at 50 pixels per unit give 2.
    return _sprite ? ref / _sprite->pixelsPerUnit() : 1.0f;
}

void UIImage::SetNativeSize() {
    if (!_sprite) return;
    Rect sr = _sprite->rect();
    float k = SpriteToUnits();
    RectTransform& rt = rectTransform();
    // Brings the anchors together so the size delta alone gives the size; a stretched rectangle
    // stops stretching.
    rt.SetAnchorMax(rt.anchorMin());
    rt.SetSizeDelta({sr.width * k, sr.height * k});
}

Vector2 UIImage::UVAt(const Rect& r, Vector2 p) const {
    float u = r.width != 0 ? (p.x - r.x) / r.width : 0, v = r.height != 0 ? (p.y - r.y) / r.height : 0;
    if (!_sprite) return {u, 1 - v};
    Rect sr = _sprite->rect();
    return _sprite->UV(u * sr.width, v * sr.height);
}

void UIImage::PopulateMesh(UIMesh& mesh, const Rect& rect, float) {
    Rect r = rect;
    if (_preserveAspect && _sprite && _type != Type::Sliced && _sprite->rect().height > 0 && r.height > 0) {
        float spriteAspect = _sprite->rect().width / _sprite->rect().height;
        float rectAspect = r.width / r.height;
        Vector2 pv = rectTransform().pivot();
        // Shrinks the side that is too long and shares the spare room by the pivot. A 200 x 100
        // sprite in a 100 x 100 rectangle gets height 50, moved up by 25 when pivot y is 0.5.
        if (spriteAspect > rectAspect) {
            float h = r.width / spriteAspect;
            r.y += (r.height - h) * pv.y;
            r.height = h;
        } else {
            float w = r.height * spriteAspect;
            r.x += (r.width - w) * pv.x;
            r.width = w;
        }
    }
    // Must come before any geometry, since the mesh assigns its current texture to whatever is
    // added next.
    mesh.SetTexture(_sprite ? _sprite->texture().get() : nullptr);
    switch (_type) {
        case Type::Simple: Simple(mesh, r); break;
        case Type::Sliced: Sliced(mesh, r); break;
        case Type::Filled: Filled(mesh, r); break;
    }
}

void UIImage::Simple(UIMesh& mesh, Rect r) {
    Vector2 pos[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    Vector2 uv[4];
    for (int i = 0; i < 4; ++i) uv[i] = UVAt(r, pos[i]);
    mesh.AddQuad(pos, uv);
}

void UIImage::Sliced(UIMesh& mesh, Rect r) {
    // Without borders there is no separate centre, so fillCenter has no effect here.
    if (!_sprite || _sprite->border() == Vector4(0)) return Simple(mesh, r);
    Rect sr = _sprite->rect();
    Vector4 bpx = _sprite->border();  // left, bottom, right, top in sprite pixels
    float k = SpriteToUnits() / _ppuMultiplier;
    float l = bpx.x * k, b = bpx.y * k, rr = bpx.z * k, t = bpx.w * k;
    // A rectangle smaller than its borders squeezes them rather than overlapping them.
    if (l + rr > r.width && l + rr > 0) {
        // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each, which leaves the
        // middle column empty.
        float s = r.width / (l + rr);
        l *= s, rr *= s;
    }
    if (b + t > r.height && b + t > 0) {
        float s = r.height / (b + t);
        b *= s, t *= s;
    }
    float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rr, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - t, r.yMax()};
    // The texture cuts stay at the unsqueezed border pixels, so a squeezed border still shows its
    // whole artwork.
    float us[4] = {0, bpx.x, sr.width - bpx.z, sr.width};
    float vs[4] = {0, bpx.y, sr.height - bpx.w, sr.height};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !_fillCenter) continue;
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            Vector2 pos[4] = {{xs[i], ys[j]}, {xs[i + 1], ys[j]}, {xs[i + 1], ys[j + 1]}, {xs[i], ys[j + 1]}};
            Vector2 uv[4] = {_sprite->UV(us[i], vs[j]), _sprite->UV(us[i + 1], vs[j]), _sprite->UV(us[i + 1], vs[j + 1]),
                             _sprite->UV(us[i], vs[j + 1])};
            mesh.AddQuad(pos, uv);
        }
}

void UIImage::Filled(UIMesh& mesh, Rect r) {
    float f = _fillAmount;
    if (f <= 0) return;
    if (_fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical) {
        Rect c = r;
        if (_fillMethod == FillMethod::Horizontal) {
            c.width = r.width * f;
            if (_fillOrigin == Right) c.x = r.xMax() - c.width;
        } else {
            c.height = r.height * f;
            if (_fillOrigin == Top) c.y = r.yMax() - c.height;
        }
        Vector2 pos[4] = {{c.xMin(), c.yMin()}, {c.xMax(), c.yMin()}, {c.xMax(), c.yMax()}, {c.xMin(), c.yMax()}};
        Vector2 uv[4];
        // Mapped against the full rectangle r, not the cut one: a quarter fill from the left uses
        // u from 0 to 0.25, from the right 0.75 to 1.
        for (int i = 0; i < 4; ++i) uv[i] = UVAt(r, pos[i]);
        mesh.AddQuad(pos, uv);
        return;
    }
    if (f >= 1) return Simple(mesh, r);

    // Radial: a sector around a centre (the middle, an edge's midpoint or a corner), swept
    // clockwise or counter-clockwise from the origin side, cut to the rectangle.
    Vector2 center;
    float start, sweep;
    // Wraps any origin into 0..3, negatives included: -1 % 4 is -1, which becomes 3.
    int o = ((_fillOrigin % 4) + 4) % 4;
    if (_fillMethod == FillMethod::Radial360) {
        static constexpr float kAngles[4] = {270, 0, 90, 180};  // bottom, right, top, left
        center = r.center();
        start = kAngles[o];
        sweep = 360;
    } else if (_fillMethod == FillMethod::Radial180) {
        static constexpr float kSides[4] = {270, 180, 90, 0};  // bottom, left, top, right
        Vector2 mids[4] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()}, {r.xMax(), r.center().y}};
        center = mids[o];
        // Starts along the edge so the half turn passes through the inside: from the bottom,
        // clockwise runs from 180 through 90 to 0.
        start = _fillClockwise ? kSides[o] - 90 : kSides[o] + 90;
        sweep = 180;
    } else {
        Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        center = corners[o];
        // Bottom left starts upward at 90, and each next corner turns the start by another -90.
        float cwStart = 90.0f - 90.0f * static_cast<float>(o);
        start = _fillClockwise ? cwStart : cwStart - 90;
        sweep = 90;
    }
    // Angles grow counter-clockwise, so clockwise subtracts.
    float dir = _fillClockwise ? -1.0f : 1.0f;
    float amount = sweep * f;

    // Seven are needed at most: the centre, two exit points and four corners.
    UIMeshVertex verts[8];
    int n = 0;
    auto add = [&](Vector2 p) { verts[n++] = {p, UVAt(r, p), Color::white, false}; };
    add(center);
    add(Exit(r, center, start));
    struct Corner {
        float offset;
        Vector2 p;
    } found[4];
    int nc = 0;
    Vector2 rc[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (Vector2 p : rc) {
        Vector2 d = p - center;
        // The corner that is itself the centre has no direction to measure.
        if (std::fabs(d.x) < 1e-5f && std::fabs(d.y) < 1e-5f) continue;
        float ang = std::atan2(d.y, d.x) * kRad2Deg;
        float off = Wrap360(dir > 0 ? ang - start : start - ang);
        // Keeps corners strictly inside the sweep; those on either end would repeat an exit point.
        // On a square, a quarter of Radial360 clockwise from the top covers 90 degrees: top right
        // at offset 45 stays, bottom right at 135 is dropped.
        if (off > 1e-3f && off < amount - 1e-3f) found[nc++] = {off, p};
    }
    // The outline must follow the sweep, or the fan's triangles would cross.
    for (int i = 1; i < nc; ++i)  // at most four: an insertion sort
        for (int j = i; j > 0 && found[j].offset < found[j - 1].offset; --j) std::swap(found[j], found[j - 1]);
    for (int i = 0; i < nc; ++i) add(found[i].p);
    add(Exit(r, center, start + dir * amount));
    // A sector past 180 degrees is not convex, but a fan from its centre still covers it exactly.
    mesh.AddFan(verts, n);
}

}  // namespace engine
