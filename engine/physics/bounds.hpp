/*
 * Stores a box as centre and half-size and derives its corners on demand. Both Encapsulate
 * overloads work out the joint corners and store them back through SetMinMax.
 */
#pragma once
// Bounds: an axis-aligned box in world space, given by its centre and half-size (extents).
#include "engine/core/math.hpp"

namespace engine {

struct Bounds {
    Vector3 center{0};
    Vector3 extents{0};

    Bounds() = default;
    // Takes the full size: a size of 4 gives extents of 2.
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    // Needs lo <= hi on each axis, or the extents turn negative and Contains finds no point.
    void SetMinMax(const Vector3& lo, const Vector3& hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    bool Contains(const Vector3& p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Boxes overlap when the centre distance is within the summed extents on every axis; touching
    // counts, as with centres 3 apart and extents 1 and 2.
    bool Intersects(const Bounds& o) const {
        Vector3 d = glm::abs(center - o.center), r = extents + o.extents;
        return d.x <= r.x && d.y <= r.y && d.z <= r.z;
    }
    // A default box is a point at the origin, so growing one keeps the origin inside.
    void Encapsulate(const Vector3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void Encapsulate(const Bounds& b) { SetMinMax(glm::min(min(), b.min()), glm::max(max(), b.max())); }
};

}  // namespace engine
