/*
 * Draws the aim arrow from five line renderers under one object. Build creates them and sets the
 * widths and fixed colours; Show places four of them for the current aim and recolours the track,
 * shaft and head, and Hide switches all five off. The shaft differs: Show gives it only colours
 * and visibility, and its three points are left to whoever holds that line. Show and Hide skip a
 * line whose reference is null.
 */
#include "game/fighter/aim_arrow.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"

namespace gameplay {

using engine::Vector3;
using engine::Vector4;

namespace {
constexpr Vector4 kRim{0.05f, 0.05f, 0.08f, 0.9f};
constexpr Vector4 kTrack{0.05f, 0.05f, 0.08f, 0.35f};
constexpr Vector4 kTrackLast{0.85f, 0.1f, 0.1f, 0.55f};

engine::LineRenderer& Line(engine::GameObject& parent, const char* name, int order) {
    auto& go = engine::GameObject::Create(name, &parent.transform());
    auto& line = go.AddComponent<engine::LineRenderer>();
    line.SetPositionCount(2);
    // Over the scene, in a fixed order among themselves: track, rims, fill, head.
    line.material().depthTest = false;
    line.sortingOrder = order;
    line.SetEnabled(false);
    return line;
}
}  // namespace

AimArrow& AimArrow::Build(engine::GameObject& parent) {
    auto& root = engine::GameObject::Create("AimArrow", &parent.transform());
    auto& arrow = root.AddComponent<AimArrow>();
    arrow.track = &Line(root, "Track", 0);
    arrow.rim = &Line(root, "Rim", 1);
    arrow.headRim = &Line(root, "HeadRim", 1);
    // The shaft is the control's own three-point line; the others follow it.
    auto& shaft = root.AddComponent<engine::LineRenderer>();
    shaft.SetPositionCount(3);
    shaft.sortingOrder = 2;
    arrow.shaft = &shaft;
    arrow.head = &Line(root, "Head", 3);
    // A common width comes first; the track, the rims and the head then overwrite it with their
    // own, so this loop must run before those lines.
    for (engine::LineRenderer* l : arrow.Lines()) {
        if (!l) continue;
        l->startWidth = l->endWidth = arrow.shaftWidth;
    }
    // The border shows on both sides of the shaft, so rimWidth counts twice: 0.34 + 2 * 0.14 =
    // 0.62.
    arrow.track->startWidth = arrow.track->endWidth = arrow.shaftWidth + 2 * arrow.rimWidth;
    arrow.rim->startWidth = arrow.rim->endWidth = arrow.shaftWidth + 2 * arrow.rimWidth;
    arrow.rim->startColor = arrow.rim->endColor = kRim;
    arrow.headRim->startColor = arrow.headRim->endColor = kRim;
    arrow.headRim->startWidth = arrow.headWidth + 2.5f * arrow.rimWidth;
    arrow.headRim->endWidth = 0;
    arrow.head->startWidth = arrow.headWidth;
    arrow.head->endWidth = 0;
    return arrow;
}

std::array<engine::LineRenderer*, 5> AimArrow::Lines() const {
    return {track.get(), rim.get(), shaft.get(), headRim.get(), head.get()};
}

Vector4 AimArrow::ChargeColor(float charge) {
    const float c = engine::Clamp01(charge);
    // Pale yellow through orange to a hot red-orange: the brighter and redder, the harder the dash.
    const Vector4 weak{1.0f, 0.97f, 0.6f, 1}, mid{1.0f, 0.7f, 0.15f, 1}, full{1.0f, 0.28f, 0.08f, 1};
    // Each half of the range is stretched to 0 to 1 for its own blend: 0.25 gives an even mix of
    // weak and mid, (1, 0.835, 0.375), and at 0.5 both formulas would give mid.
    return c < 0.5f ? glm::mix(weak, mid, c * 2) : glm::mix(mid, full, (c - 0.5f) * 2);
}

void AimArrow::Show(const Vector3& center, const Vector3& aim, float scale, bool lastStamina) {
    const float charge = engine::Clamp01(engine::Magnitude(aim));
    // This also keeps a zero length out of the division below.
    if (charge < 1e-4f) {
        Hide();
        return;
    }
    const Vector3 dir = aim / engine::Magnitude(aim);
    // The arrow extends to both sides of the centre: an aim of length 0.5 at scale 2 puts the tip
    // 1 ahead and the tail 1 behind.
    const Vector3 tail = center - aim * scale, tip = center + aim * scale;
    const Vector3 headEnd = tip + dir * headLength;
    for (engine::LineRenderer* l : Lines())
        if (l) l->SetEnabled(true);
    if (auto* t = track.get()) {
        // Built from dir, not aim, so the track's length ignores the charge: at scale 2 it runs
        // from 2 behind the centre to 3.1 ahead, head included.
        t->SetPosition(0, center - dir * scale);
        t->SetPosition(1, center + dir * (scale + headLength));
        t->startColor = t->endColor = lastStamina ? kTrackLast : kTrack;
    }
    if (auto* r = rim.get()) {
        r->SetPosition(0, tail - dir * rimWidth);
        r->SetPosition(1, tip);
    }
    if (auto* s = shaft.get()) {
        const Vector4 c = ChargeColor(charge);
        s->startColor = Vector4(c.x, c.y, c.z, 0.55f);  // the tail, under the finger, fades
        s->endColor = c;
    }
    if (auto* r = headRim.get()) {
        r->SetPosition(0, tip - dir * (rimWidth * 1.5f));
        r->SetPosition(1, headEnd + dir * (rimWidth * 2.0f));
    }
    if (auto* h = head.get()) {
        h->SetPosition(0, tip);
        h->SetPosition(1, headEnd);
        h->startColor = h->endColor = ChargeColor(charge);
    }
}

void AimArrow::Hide() {
    for (engine::LineRenderer* l : Lines())
        if (l) l->SetEnabled(false);
}

}  // namespace gameplay
