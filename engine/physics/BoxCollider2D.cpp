#include "engine/physics/BoxCollider2D.h"

#include "engine/core/Transform.h"

namespace engine {

Shape2D BoxCollider2D::WorldShape() const {
    const Placement at = WorldPlacement();
    Vector2 axis{1, 0};
    if (!at.unturned) {
        // Only the turn about z matters on the plane; the x axis projected onto it gives that turn.
        const Vector3 turned = GetTransform().Rotation() * Vector3{1, 0, 0};
        axis = {turned.x, turned.y};
        const float length = axis.Length();
        axis = length > 1e-6f ? axis / length : Vector2{1, 0};
    }
    const Vector3 scale = at.lossyScale;
    return Shape2D::Box(at.center, {size_.x * scale.x * 0.5f, size_.y * scale.y * 0.5f}, axis);
}

void BoxCollider2D::Reflect(FieldVisitor& v) {
    Collider2D::Reflect(v);
    Visit(v, "size", size_);
}

}  // namespace engine
