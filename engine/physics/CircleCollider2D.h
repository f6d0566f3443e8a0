// A round trigger collider: a radius in local units, scaled by the larger of the object's x and y scale.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
    ENGINE_COMPONENT(CircleCollider2D)

    CircleCollider2D() = default;

    float Radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }

    Shape2D WorldShape() const override;
    void Reflect(FieldVisitor& v) override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
