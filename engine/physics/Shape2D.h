// A collider's world-space shape (box or circle) and the overlap tests between shapes, in world units.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

struct Shape2D {
    enum class Kind : std::uint8_t { Box, Circle };

    Kind kind = Kind::Circle;
    Vector2 center;
    // Unit x axis of a box in world space; its y axis is this turned a quarter left.
    Vector2 axis{1, 0};
    // Half width and half height of a box.
    Vector2 halfExtents;
    float radius = 0;
    // World-space bounding box.
    Vector2 min, max;

    static Shape2D Box(Vector2 center, Vector2 halfExtents, Vector2 axis = {1, 0});
    // Inline: most of a field's colliders are circles, placed at every step.
    static Shape2D Circle(Vector2 center, float radius) {
        Shape2D s;
        s.kind = Kind::Circle;
        s.center = center;
        s.radius = std::abs(radius);
        s.min = center - Vector2{s.radius, s.radius};
        s.max = center + Vector2{s.radius, s.radius};
        return s;
    }

    bool IsAxisAligned() const { return axis.y == 0; }
    bool Contains(Vector2 point) const;
    bool BoundsOverlap(const Shape2D& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y;
    }
};

// True when the shapes share at least a point; shapes that only touch count as overlapping.
bool Overlaps(const Shape2D& a, const Shape2D& b);

}  // namespace engine
