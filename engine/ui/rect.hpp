/*
 * Stores one corner and the size, and works out the other edges, the centre and containment on
 * demand, so no second copy can fall out of step.
 */
#pragma once
// An axis-aligned rectangle: position of its lower-left corner and its size.
#include "engine/core/math.hpp"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    static Rect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 position() const { return {x, y}; }
    // All four edges count as inside, so a point on a border shared by two rectangles is in both.
    // A negative width or height contains nothing.
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
