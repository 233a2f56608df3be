/*
 * Holds triangle data with its bounds and generates the built-in shapes. Each Make function fills
 * a Builder with vertices and triangles, and Done moves the result into a new Mesh through Set,
 * which also recomputes the bounds and raises the version. Sphere and capsule share LatLong and
 * differ only in the rings they pass. A mesh takes a fresh id when constructed and hands it to the
 * renderer for release when destroyed.
 */
#include "engine/render/mesh.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/render/renderer.hpp"

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextMeshId{1};

// Collects triangles and turns each so that its winding agrees with its corners' normals, so the
// shape code below cannot get a face backwards.
struct Builder {
    std::vector<MeshVertex> v;
    std::vector<std::uint32_t> i;

    std::uint32_t Add(Vector3 p, Vector3 n, Vector2 uv) {
        v.push_back({p, n, uv});
        return static_cast<std::uint32_t>(v.size() - 1);
    }
    // The cross product is compared with the sum of the corner normals; only the sign counts, so
    // the sum needs no normalising. In MakeQuad the first triangle 0, 1, 2 has a cross product
    // along +z while its normals point to -z, so it is stored as 0, 2, 1.
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        Vector3 n = v[a].normal + v[b].normal + v[c].normal;
        Vector3 cr = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        if (glm::dot(cr, cr) < 1e-14f) return;  // degenerate (at a pole)
        if (glm::dot(cr, n) < 0) std::swap(b, c);
        i.insert(i.end(), {a, b, c});
    }
    // Corners must follow the rim in order, in either direction, because the split runs along the
    // diagonal from a to c.
    void QuadIdx(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    std::shared_ptr<Mesh> Done() {
        auto m = std::make_shared<Mesh>();
        m->Set(std::move(v), std::move(i));
        return m;
    }
};

// Rings of latitude from the top pole down; `yOffset` moves each ring (a capsule's two halves).
void LatLong(Builder& b, float radius, int segments, const std::vector<std::pair<float, float>>& rings,
             float totalHeight) {
    // rings: (polar angle from +y, y offset)
    std::vector<std::uint32_t> start;
    for (auto [phi, yOff] : rings) {
        start.push_back(static_cast<std::uint32_t>(b.v.size()));
        float sp = std::sin(phi), cp = std::cos(phi);
        // Runs to segments inclusive: the last vertex repeats the first position with u at 1
        // instead of 0, so the texture closes without running backwards over the last strip.
        for (int s = 0; s <= segments; ++s) {
            float theta = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            Vector3 n(sp * std::cos(theta), cp, sp * std::sin(theta));
            Vector3 p = n * radius + Vector3(0, yOff, 0);
            // Maps height to 0 at the bottom and 1 at the top: for a sphere of radius 0.5, y = 0.5
            // gives 0.5 + 0.5 / 1 = 1.
            float v = totalHeight > 0 ? 0.5f + p.y / totalHeight : 0.5f;
            b.Add(p, n, {static_cast<float>(s) / static_cast<float>(segments), v});
        }
    }
    for (std::size_t r = 0; r + 1 < rings.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            std::uint32_t a = start[r] + static_cast<std::uint32_t>(s), c = start[r + 1] + static_cast<std::uint32_t>(s);
            // Next to a pole two corners of the quad coincide, so Tri drops one of its two
            // triangles and keeps the other.
            b.QuadIdx(a, a + 1, c + 1, c);
        }
}
}  // namespace

Mesh::Mesh() : _id(g_nextMeshId++) {}

Mesh::~Mesh() { Renderer::Get().ReleaseMesh(_id); }

void Mesh::Set(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) {
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    ++_version;
    // Without this exit the inverted start values below would survive as bounds, with extents of
    // -1e30.
    if (_vertices.empty()) {
        _center = _extents = Vector3(0);
        _radius = 0;
        return;
    }
    Vector3 lo(1e30f), hi(-1e30f);
    for (auto& v : _vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    _center = (lo + hi) * 0.5f;
    _extents = (hi - lo) * 0.5f;
    _radius = 0;
    // Measured to the farthest vertex, which can be tighter than the box's half diagonal: 0.5
    // rather than about 0.87 for the default sphere.
    for (auto& v : _vertices) _radius = std::max(_radius, glm::length(v.position - _center));
}

const std::shared_ptr<Mesh>& Mesh::Primitive(PrimitiveType type) {
    // The first call builds all five shapes, whichever one is asked for. Callers share the same
    // objects, so calling Set on one changes it everywhere.
    static const std::shared_ptr<Mesh> box = MakeBox(), sphere = MakeSphere(), capsule = MakeCapsule(),
                                       cylinder = MakeCylinder(), quad = MakeQuad();
    switch (type) {
        case PrimitiveType::Box: return box;
        case PrimitiveType::Sphere: return sphere;
        case PrimitiveType::Capsule: return capsule;
        case PrimitiveType::Cylinder: return cylinder;
        case PrimitiveType::Quad: break;
    }
    return quad;
}

std::shared_ptr<Mesh> Mesh::MakeBox(Vector3 size) {
    Builder b;
    Vector3 h = size * 0.5f;
    const Vector3 normals[6] = {vec3::right, vec3::left, vec3::up, vec3::down, vec3::forward, vec3::back};
    for (const Vector3& n : normals) {
        // Texture right and up as seen from in front of the face, so pictures are not mirrored.
        Vector3 u = std::fabs(n.y) > 0.5f ? vec3::right : glm::cross(n, vec3::up);
        // The face pointing to -z gets u = +x and w = +y. Multiplying by h then picks the half
        // size along each axis, so a box of size (2, 1, 1) has this face's first corner at (-1,
        // -0.5, -0.5).
        Vector3 w = glm::cross(u, n);
        Vector3 c = n * h;
        Vector3 hu = u * h, hw = w * h;
        std::uint32_t a = b.Add(c - hu - hw, n, {0, 0});
        std::uint32_t bb = b.Add(c + hu - hw, n, {1, 0});
        std::uint32_t cc = b.Add(c + hu + hw, n, {1, 1});
        std::uint32_t d = b.Add(c - hu + hw, n, {0, 1});
        b.QuadIdx(a, bb, cc, d);
    }
    return b.Done();
}

std::shared_ptr<Mesh> Mesh::MakeSphere(float radius, int segments, int rings) {
    Builder b;
    segments = std::max(segments, 3);
    // With a single ring step there would be only the two poles and no surface between them.
    rings = std::max(rings, 2);
    std::vector<std::pair<float, float>> lat;
    for (int r = 0; r <= rings; ++r) lat.emplace_back(kPi * static_cast<float>(r) / static_cast<float>(rings), 0.0f);
    LatLong(b, radius, segments, lat, 2 * radius);
    return b.Done();
}

std::shared_ptr<Mesh> Mesh::MakeCapsule(float radius, float height, int segments, int capRings) {
    Builder b;
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // The height includes both caps: height 2 with radius 0.5 leaves the cap centres at y = 0.5
    // and -0.5. A height below twice the radius gives a plain sphere.
    float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<std::pair<float, float>> lat;
    for (int r = 0; r <= capRings; ++r)
        lat.emplace_back(0.5f * kPi * static_cast<float>(r) / static_cast<float>(capRings), half);
    // This half starts with its own equator ring, so the quads between the two equators form the
    // straight wall. If half is 0 they have no area and Tri drops them.
    for (int r = 0; r <= capRings; ++r)
        lat.emplace_back(0.5f * kPi + 0.5f * kPi * static_cast<float>(r) / static_cast<float>(capRings), -half);
    LatLong(b, radius, segments, lat, std::max(height, 2 * radius));
    return b.Done();
}

std::shared_ptr<Mesh> Mesh::MakeCylinder(float radius, float height, int segments) {
    Builder b;
    segments = std::max(segments, 3);
    float h = height * 0.5f;
    std::uint32_t side = static_cast<std::uint32_t>(b.v.size());
    for (int s = 0; s <= segments; ++s) {
        float t = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        Vector3 n(std::cos(t), 0, std::sin(t));
        float u = static_cast<float>(s) / static_cast<float>(segments);
        b.Add(n * radius + Vector3(0, h, 0), n, {u, 1});
        b.Add(n * radius - Vector3(0, h, 0), n, {u, 0});
    }
    for (int s = 0; s < segments; ++s) {
        // Side vertices come in pairs, top at 2 * s and bottom at 2 * s + 1, so a + 2 and a + 3
        // are the next pair.
        std::uint32_t a = side + static_cast<std::uint32_t>(2 * s);
        b.QuadIdx(a, a + 2, a + 3, a + 1);
    }
    for (float sign : {1.0f, -1.0f}) {
        Vector3 n(0, sign, 0);
        // The caps cannot reuse the side's rim vertices, whose normals point outwards rather than
        // along y.
        std::uint32_t c = b.Add(Vector3(0, sign * h, 0), n, {0.5f, 0.5f});
        std::uint32_t ring = static_cast<std::uint32_t>(b.v.size());
        for (int s = 0; s <= segments; ++s) {
            float t = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            b.Add(Vector3(std::cos(t) * radius, sign * h, std::sin(t) * radius), n,
                  {0.5f + 0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t)});
        }
        for (int s = 0; s < segments; ++s) b.Tri(c, ring + static_cast<std::uint32_t>(s), ring + static_cast<std::uint32_t>(s) + 1);
    }
    return b.Done();
}

std::shared_ptr<Mesh> Mesh::MakeQuad(Vector2 size) {
    Builder b;
    Vector2 h = size * 0.5f;
    Vector3 n = vec3::back;
    std::uint32_t a = b.Add({-h.x, -h.y, 0}, n, {0, 0});
    std::uint32_t bb = b.Add({h.x, -h.y, 0}, n, {1, 0});
    std::uint32_t c = b.Add({h.x, h.y, 0}, n, {1, 1});
    std::uint32_t d = b.Add({-h.x, h.y, 0}, n, {0, 1});
    b.QuadIdx(a, bb, c, d);
    return b.Done();
}

}  // namespace engine
