/*
 * Builds the collider's world-space circle from its placement and radius.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Shape2D CircleCollider2D::WorldShape() const {
    const Placement at = WorldPlacement();
    // Absolute values keep mirroring from shrinking the circle: scale (-3, 2) with radius 0.5
    // gives 1.5.
    return Shape2D::Circle(at.center, radius_ * std::max(std::abs(at.lossyScale.x), std::abs(at.lossyScale.y)));
}

void CircleCollider2D::Reflect(FieldVisitor& v) {
    Collider2D::Reflect(v);
    Visit(v, "radius", radius_);
}

}  // namespace engine
