// Base of the 2D trigger colliders: an offset from the object's origin, and registration with the world's physics while enabled.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Shape2D.h"

namespace engine {

class PhysicsWorld;

// Contacts are found between the enabled colliders of active objects, on layers that the collision
// matrix lets touch, and reported to every component of both objects (Component::OnTriggerEnter2D,
// Stay2D, Exit2D), disabled components included, as in the editor engines the game was designed for.
// Only trigger contacts exist: nothing is pushed apart.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    // In the object's local space, before its scale and rotation apply.
    Vector2 Offset() const { return offset_; }
    void SetOffset(Vector2 offset) { offset_ = offset; }
    // Kept for data files; every collider is a trigger whatever they say.
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger) { isTrigger_ = isTrigger; }

    // World-space shape from the transform: position, rotation about z and lossy scale.
    virtual Shape2D WorldShape() const = 0;
    bool OverlapPoint(Vector2 point) const { return WorldShape().Contains(point); }
    // True after a physics step in which the two colliders touched, until the contact ends.
    bool IsTouching(const Collider2D& other) const;

    void Reflect(FieldVisitor& v) override;

protected:
    Collider2D() = default;
    // A copy is unregistered; it registers itself when enabled on an active object.
    Collider2D(const Collider2D& other) : Component(other), offset_(other.offset_), isTrigger_(other.isTrigger_) {}

    // The offset point in world space.
    Vector2 WorldCenter() const;
    // What a shape needs of the object's place in the world, found in one walk up the hierarchy.
    struct Placement {
        // The offset point in world space.
        Vector2 center;
        Vector3 lossyScale;
        // The object and every parent are unturned, so the shape keeps the world's axes. When
        // false the turn is unknown and is read from the transform.
        bool unturned = false;
    };
    // Inline: every collider's shape is placed at every physics step.
    Placement WorldPlacement() const;

    void Awake() final;
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

private:
    friend class PhysicsWorld;
    static constexpr std::uint32_t kUnregistered = 0xffffffffu;
    // Deeper hierarchies take the general path.
    static constexpr int kMaxPlacementDepth = 8;

    Vector2 offset_{};
    bool isTrigger_ = true;
    // Slot in the physics world while registered.
    std::uint32_t proxyId_ = kUnregistered;
    PhysicsWorld* physics_ = nullptr;
};

inline Collider2D::Placement Collider2D::WorldPlacement() const {
    const Transform& transform = GetTransform();
    // Up an unturned hierarchy a point is only scaled and moved, level by level, to the same
    // magnitudes as through the turns: those can flip only the signs of zeros, and the root's
    // offset decides those unless it is -0 itself. A step that is not finite leaves the answer to
    // the general path. The scale is multiplied from the root down, as LossyScale does.
    constexpr std::uint32_t kMinusZeroBits = 0x80000000u;
    const Transform* chain[kMaxPlacementDepth];
    int depth = 0;
    Vector3 point(offset_);
    for (const Transform* t = &transform; t; t = t->Parent()) {
        if (depth == kMaxPlacementDepth || !t->LocalRotation().IsPlainIdentity())
            return {WorldCenter(), transform.LossyScale(), false};
        point = Vector3::Scale(t->LocalScale(), point) + t->LocalPosition();
        chain[depth++] = t;
    }
    const Transform& root = *chain[depth - 1];
    const Vector3 rootPosition = root.LocalPosition();
    if (std::bit_cast<std::uint32_t>(rootPosition.x) != kMinusZeroBits &&
        std::bit_cast<std::uint32_t>(rootPosition.y) != kMinusZeroBits && std::isfinite(point.x) &&
        std::isfinite(point.y) && std::isfinite(point.z)) {
        Vector3 scale = root.LocalScale();
        for (int k = depth - 2; k >= 0; --k) scale = Vector3::Scale(scale, chain[k]->LocalScale());
        return {point.XY(), scale, true};
    }
    return {WorldCenter(), transform.LossyScale(), false};
}

}  // namespace engine
