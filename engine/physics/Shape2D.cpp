/*
 * Builds box shapes and answers point and overlap queries. Overlaps drops pairs whose bounding
 * boxes are apart, then picks the exact test from the two kinds. Circle against box and a box's
 * Contains both rest on the squared distance from a point to the box, so no square root is taken.
 */
#include "engine/physics/Shape2D.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Vector2 Perp(Vector2 v) { return {-v.y, v.x}; }

// Half the length of a box's shadow on a unit axis.
float ProjectedRadius(const Shape2D& box, Vector2 onAxis) {
    return box.halfExtents.x * std::abs(Vector2::Dot(box.axis, onAxis)) +
           box.halfExtents.y * std::abs(Vector2::Dot(Perp(box.axis), onAxis));
}

bool SeparatedOn(const Shape2D& a, const Shape2D& b, Vector2 onAxis) {
    const float distance = std::abs(Vector2::Dot(b.center - a.center, onAxis));
    return distance > ProjectedRadius(a, onAxis) + ProjectedRadius(b, onAxis);
}

// Separating axes: a rectangle has two face normals, so two boxes have four candidates.
bool BoxBox(const Shape2D& a, const Shape2D& b) {
    // With both boxes axis-aligned, the bounding boxes are the boxes themselves, so this answer is
    // exact.
    if (a.IsAxisAligned() && b.IsAxisAligned()) return a.BoundsOverlap(b);
    return !SeparatedOn(a, b, a.axis) && !SeparatedOn(a, b, Perp(a.axis)) && !SeparatedOn(a, b, b.axis) &&
           !SeparatedOn(a, b, Perp(b.axis));
}

float SquaredDistanceToBox(const Shape2D& box, Vector2 point) {
    const Vector2 d = point - box.center;
    const float lx = Vector2::Dot(d, box.axis), ly = Vector2::Dot(d, Perp(box.axis));
    // Zero while the point lies within the box's width. With lx = 5 and a half width of 3, the
    // clamp gives 3 and ex is 2.
    const float ex = lx - std::clamp(lx, -box.halfExtents.x, box.halfExtents.x);
    const float ey = ly - std::clamp(ly, -box.halfExtents.y, box.halfExtents.y);
    return ex * ex + ey * ey;
}

bool CircleBox(const Shape2D& circle, const Shape2D& box) {
    return SquaredDistanceToBox(box, circle.center) <= circle.radius * circle.radius;
}

}  // namespace

Shape2D Shape2D::Box(Vector2 center, Vector2 halfExtents, Vector2 axis) {
    Shape2D s;
    s.kind = Kind::Box;
    s.center = center;
    // Negative sizes would give std::clamp a lower limit above its upper one, which is undefined.
    s.halfExtents = {std::abs(halfExtents.x), std::abs(halfExtents.y)};
    // A box turned by a multiple of a right angle is kept axis-aligned, so that it takes the cheap test.
    constexpr float kSnap = 1e-6f;
    // IsAxisAligned compares with exactly 0, so a nearly level axis has to be replaced, not just
    // accepted.
    if (std::abs(axis.y) < kSnap) {
        axis = {1, 0};
    } else if (std::abs(axis.x) < kSnap) {
        // A quarter turn swaps the sides: half extents (3, 1) on axis (0, 1) become (1, 3) on axis
        // (1, 0).
        axis = {1, 0};
        s.halfExtents = {s.halfExtents.y, s.halfExtents.x};
    }
    s.axis = axis;
    const float ax = std::abs(axis.x), ay = std::abs(axis.y);
    // Axis (0.6, 0.8) with half extents (2, 1) reaches 2 * 0.6 + 1 * 0.8 = 2 in x and 2 * 0.8 + 1
    // * 0.6 = 2.2 in y. This holds only for a unit axis, and nothing here normalizes it.
    const Vector2 reach{s.halfExtents.x * ax + s.halfExtents.y * ay, s.halfExtents.x * ay + s.halfExtents.y * ax};
    s.min = center - reach;
    s.max = center + reach;
    return s;
}

bool Shape2D::Contains(Vector2 point) const {
    // Clamping returns an inside or border value unchanged, so the difference is exactly 0 there.
    if (kind == Kind::Box) return SquaredDistanceToBox(*this, point) == 0;
    const Vector2 d = point - center;
    return Vector2::Dot(d, d) <= radius * radius;
}

bool Overlaps(const Shape2D& a, const Shape2D& b) {
    if (!a.BoundsOverlap(b)) return false;
    if (a.kind == Shape2D::Kind::Box) return b.kind == Shape2D::Kind::Box ? BoxBox(a, b) : CircleBox(b, a);
    if (b.kind == Shape2D::Kind::Box) return CircleBox(a, b);
    const Vector2 d = b.center - a.center;
    const float reach = a.radius + b.radius;
    return Vector2::Dot(d, d) <= reach * reach;
}

}  // namespace engine
