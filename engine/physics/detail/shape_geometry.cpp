#include "engine/physics/detail/shape_geometry.hpp"

#include <cmath>
#include <limits>

namespace engine::detail {
namespace {

constexpr float kNoHit = std::numeric_limits<float>::infinity();

Vector3 Axis(int k) {
    Vector3 a(0);
    a[k] = 1;
    return a;
}

Vector3 ClosestLocal(const ColliderShape& s, const Vector3& p) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: return glm::clamp(p, -s.halfExtents, s.halfExtents);
        case ColliderShape::Kind::Sphere: {
            float len = glm::length(p);
            return len <= s.radius ? p : p * (s.radius / len);
        }
        case ColliderShape::Kind::Capsule: {
            Vector3 seg(0);
            seg[s.axis] = Clamp(p[s.axis], -s.halfSegment, s.halfSegment);
            Vector3 v = p - seg;
            float len = glm::length(v);
            return len <= s.radius ? p : seg + v * (s.radius / len);
        }
    }
    return p;
}

// Entry distance of a ray into a sphere centred at the origin; the ray starts outside.
float RaySphere(const Vector3& o, const Vector3& d, float r) {
    float b = glm::dot(o, d);
    float c = glm::dot(o, o) - r * r;
    if (c <= 0 || b > 0) return kNoHit;
    float disc = b * b - c;
    if (disc < 0) return kNoHit;
    return std::max(0.0f, -b - std::sqrt(disc));
}

// Entry distance into a capsule along axis k centred at the origin; the ray starts outside. The
// capsule is the union of its side and its two end spheres, so the entry is the earliest of theirs.
float RayCapsule(const Vector3& o, const Vector3& d, int k, float h, float r) {
    const int i = (k + 1) % 3, j = (k + 2) % 3;
    float best = kNoHit;
    float a = d[i] * d[i] + d[j] * d[j];
    if (a > 1e-12f) {
        float b = o[i] * d[i] + o[j] * d[j];
        float c = o[i] * o[i] + o[j] * o[j] - r * r;
        float disc = b * b - a * c;
        if (disc >= 0) {
            float t = (-b - std::sqrt(disc)) / a;
            if (t >= 0 && std::fabs(o[k] + t * d[k]) <= h) best = t;
        }
    }
    Vector3 end = Axis(k) * h;
    best = std::min(best, RaySphere(o - end, d, r));
    best = std::min(best, RaySphere(o + end, d, r));
    return best;
}

// Slab test; gives the entry distance and the axis of the entered face. Starting inside is no hit.
float RayBox(const Vector3& o, const Vector3& d, const Vector3& e, int& enterAxis) {
    float tmin = -kNoHit, tmax = kNoHit;
    enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > e[i]) return kNoHit;
            continue;
        }
        float inv = 1.0f / d[i];
        float t1 = (-e[i] - o[i]) * inv, t2 = (e[i] - o[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) {
            tmin = t1;
            enterAxis = i;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return kNoHit;
    }
    if (enterAxis < 0 || tmin < 0) return kNoHit;
    return tmin;
}

// Entry of a sphere of radius r into a box: the box grown by r is the union of three boxes each
// stretched along one axis and the twelve edge capsules (their caps round the corners).
float SphereBox(const Vector3& o, const Vector3& d, const Vector3& e, float r) {
    float best = kNoHit;
    int axis;
    for (int i = 0; i < 3; ++i) best = std::min(best, RayBox(o, d, e + Axis(i) * r, axis));
    for (int k = 0; k < 3; ++k) {
        const int i = (k + 1) % 3, j = (k + 2) % 3;
        for (int si = -1; si <= 1; si += 2)
            for (int sj = -1; sj <= 1; sj += 2) {
                Vector3 c(0);
                c[i] = static_cast<float>(si) * e[i];
                c[j] = static_cast<float>(sj) * e[j];
                best = std::min(best, RayCapsule(o - c, d, k, e[k], r));
            }
    }
    return best;
}

}  // namespace

Vector3 ClosestPoint(const ShapeInstance& s, const Vector3& point) {
    Quaternion inv = glm::conjugate(s.rotation);
    Vector3 local = inv * (point - s.position);
    return s.position + s.rotation * ClosestLocal(s.shape, local);
}

bool Contains(const ShapeInstance& s, const Vector3& point) {
    return SqrMagnitude(ClosestPoint(s, point) - point) <= 1e-12f;
}

bool OverlapsSphere(const ShapeInstance& s, const Vector3& center, float radius) {
    return SqrMagnitude(ClosestPoint(s, center) - center) <= radius * radius;
}

Bounds WorldBounds(const ShapeInstance& s) {
    Bounds b;
    b.center = s.position;
    switch (s.shape.kind) {
        case ColliderShape::Kind::Box: {
            glm::mat3 m = glm::mat3_cast(s.rotation);
            for (int i = 0; i < 3; ++i)
                b.extents[i] = std::fabs(m[0][i]) * s.shape.halfExtents.x + std::fabs(m[1][i]) * s.shape.halfExtents.y +
                               std::fabs(m[2][i]) * s.shape.halfExtents.z;
            break;
        }
        case ColliderShape::Kind::Sphere: b.extents = Vector3(s.shape.radius); break;
        case ColliderShape::Kind::Capsule: {
            Vector3 half = s.rotation * (Axis(s.shape.axis) * s.shape.halfSegment);
            b.extents = glm::abs(half) + Vector3(s.shape.radius);
            break;
        }
    }
    return b;
}

bool Cast(const ShapeInstance& s, const Vector3& origin, const Vector3& direction, float radius, float maxDistance,
          float& distance, Vector3& normal) {
    Quaternion inv = glm::conjugate(s.rotation);
    Vector3 o = inv * (origin - s.position);
    Vector3 d = inv * direction;
    if (SqrMagnitude(ClosestLocal(s.shape, o) - o) <= radius * radius) return false;  // already touching

    float t = kNoHit;
    Vector3 n(0);
    switch (s.shape.kind) {
        case ColliderShape::Kind::Sphere: t = RaySphere(o, d, s.shape.radius + radius); break;
        case ColliderShape::Kind::Capsule:
            t = RayCapsule(o, d, s.shape.axis, s.shape.halfSegment, s.shape.radius + radius);
            break;
        case ColliderShape::Kind::Box:
            if (radius <= 0) {
                int axis;
                t = RayBox(o, d, s.shape.halfExtents, axis);
                if (t != kNoHit) n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
            } else {
                t = SphereBox(o, d, s.shape.halfExtents, radius);
            }
            break;
    }
    if (t == kNoHit || t > maxDistance) return false;
    if (n == Vector3(0)) {
        // The outward normal at the contact points from the shape's nearest point to the moving
        // centre (for a ray, the centre is the surface point and the nearest point lies just inside).
        Vector3 c = o + d * t;
        Vector3 away = c - ClosestLocal(s.shape, c);
        if (SqrMagnitude(away) < 1e-12f) {
            // A ray on a round surface: the normal is the direction from the core (segment or centre).
            Vector3 core(0);
            if (s.shape.kind == ColliderShape::Kind::Capsule)
                core[s.shape.axis] = Clamp(c[s.shape.axis], -s.shape.halfSegment, s.shape.halfSegment);
            away = c - core;
        }
        n = Normalized(away);
    }
    distance = t;
    normal = s.rotation * n;
    return true;
}

}  // namespace engine::detail
