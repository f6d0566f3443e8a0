#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Shape2D CircleCollider2D::WorldShape() const {
    const Vector3 scale = GetTransform().LossyScale();
    return Shape2D::Circle(WorldCenter(), radius_ * std::max(std::abs(scale.x), std::abs(scale.y)));
}

void CircleCollider2D::Reflect(FieldVisitor& v) {
    Collider2D::Reflect(v);
    Visit(v, "radius", radius_);
}

}  // namespace engine
