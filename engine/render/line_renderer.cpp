/*
 * Turns a list of points into a ribbon that faces the camera. CollectDraws copies the points to
 * world space, measures the length, then emits two vertices per point and one quad per segment
 * between BeginDynamic and EndDynamic.
 */
#include "engine/render/line_renderer.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/detail/draw_collector.hpp"

namespace engine {
namespace {
// Clamping keeps the cast in range and the added half rounds to nearest: 0.5 becomes 128.
void ToBytes(const Vector4& c, DynamicVertex& v) {
    auto b = [](float x) { return static_cast<std::uint8_t>(Clamp01(x) * 255.0f + 0.5f); };
    v.r = b(c.r);
    v.g = b(c.g);
    v.b = b(c.b);
    v.a = b(c.a);
}
}  // namespace

// One material shared by all lines without their own, so a change to it shows on each of them.
const std::shared_ptr<Material>& LineRenderer::defaultMaterial() const {
    static const std::shared_ptr<Material> m = [] {
        auto mat = Material::Create(ShaderKind::Particles, "Line-Default");
        mat->blend = BlendMode::Transparent;
        mat->cull = CullMode::Off;
        return mat;
    }();
    return m;
}

void LineRenderer::SetPositionCount(int count) { _points.resize(static_cast<std::size_t>(std::max(count, 0)), Vector3(0)); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index >= 0 && index < positionCount()) _points[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? _points[static_cast<std::size_t>(index)] : Vector3(0);
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) { _points.assign(positions.begin(), positions.end()); }

void LineRenderer::CollectDraws(DrawCollector& out) {
    if (_points.size() < 2) return;
    const Material* m = sharedMaterial().get();
    if (!m) m = defaultMaterial().get();

    _world.assign(_points.begin(), _points.end());
    if (!useWorldSpace) {
        const Matrix4& l2w = transform().localToWorldMatrix();
        for (auto& p : _world) p = Vector3(l2w * Vector4(p, 1));
    }
    // Repeating the first point closes the ring with an ordinary segment.
    if (loop) _world.push_back(_world.front());

    // The length divides below, so a line with no extent must leave before BeginDynamic.
    float total = 0;
    for (std::size_t i = 1; i < _world.size(); ++i) total += Distance(_world[i - 1], _world[i]);
    if (total < 1e-6f) return;

    const Vector4 tint = m->resolved().baseColor;
    auto& verts = out.vertices();
    out.BeginDynamic();
    // The buffer may already hold vertices, so indices start from its current size.
    auto base = static_cast<std::uint32_t>(verts.size());
    float along = 0;
    Vector3 center(0);
    const std::size_t n = _world.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) along += Distance(_world[i - 1], _world[i]);
        float t = along / total;
        const Vector3& p = _world[i];
        center += p;
        // Spans both neighbours, which mitres the corners; the end points use their single
        // segment.
        Vector3 tangent = _world[std::min(i + 1, n - 1)] - _world[i > 0 ? i - 1 : 0];
        Vector3 toCam = out.orthographic() ? -out.cameraForward() : out.cameraPosition() - p;
        Vector3 side = Normalized(glm::cross(tangent, toCam));
        // Without unit length the line points at the camera or has no tangent, so the camera's up
        // stands in.
        if (SqrMagnitude(side) < 0.5f) side = out.cameraUp();
        // Half the width goes to each side of the point.
        float w = LerpUnclamped(startWidth, endWidth, t) * widthMultiplier * 0.5f;
        Vector4 c = (startColor + (endColor - startColor) * t) * tint;
        DynamicVertex a{p - side * w, {t, 0}, 0, 0, 0, 0};
        DynamicVertex b{p + side * w, {t, 1}, 0, 0, 0, 0};
        ToBytes(c, a);
        ToBytes(c, b);
        verts.push_back(a);
        verts.push_back(b);
        if (i > 0) {
            // Segment i joins point pairs i - 1 and i: for i = 2 the quad is base + 2, 4, 5, 3.
            auto k = base + static_cast<std::uint32_t>(2 * (i - 1));
            out.PushQuad(k, k + 2, k + 3, k + 1);
        }
    }
    // The centre is the mean of the points, with a loop's first point counted twice.
    out.EndDynamic(*m, center / static_cast<float>(n), sortingOrder);
}

}  // namespace engine
