// A rectangular trigger collider: a size in the object's local units, scaled and turned with the object.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
    ENGINE_COMPONENT(BoxCollider2D)

    BoxCollider2D() = default;

    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size) { size_ = size; }

    Shape2D WorldShape() const override;
    void Reflect(FieldVisitor& v) override;

private:
    Vector2 size_{1, 1};
};

}  // namespace engine
