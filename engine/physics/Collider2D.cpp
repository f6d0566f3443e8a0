#include "engine/physics/Collider2D.h"

#include <bit>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider2D::~Collider2D() = default;

namespace {

std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

constexpr std::uint32_t kMinusZeroBits = 0x80000000u;
// Deeper hierarchies take the general path.
constexpr int kMaxPlacementDepth = 8;

}  // namespace

Vector2 Collider2D::WorldCenter() const { return GetTransform().TransformPoint(Vector3(offset_)).XY(); }

Collider2D::Placement Collider2D::WorldPlacement() const {
    const Transform& transform = GetTransform();
    // Up an unturned hierarchy a point is only scaled and moved, level by level, to the same
    // magnitudes as through the turns: those can flip only the signs of zeros, and the root's
    // offset decides those unless it is -0 itself. A step that is not finite leaves the answer to
    // the general path. The scale is multiplied from the root down, as LossyScale does.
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
    if (Bits(rootPosition.x) != kMinusZeroBits && Bits(rootPosition.y) != kMinusZeroBits &&
        std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z)) {
        Vector3 scale = root.LocalScale();
        for (int k = depth - 2; k >= 0; --k) scale = Vector3::Scale(scale, chain[k]->LocalScale());
        return {point.XY(), scale, true};
    }
    return {WorldCenter(), transform.LossyScale(), false};
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    return physics_ && physics_->IsTouching(*this, other);
}

void Collider2D::Reflect(FieldVisitor& v) {
    Visit(v, "offset", offset_);
    Visit(v, "isTrigger", isTrigger_);
}

void Collider2D::Awake() {
    if (!isTrigger_)
        Log::Warning(std::string(TypeName()) + " on \"" + Name() +
                     "\" is not a trigger, but solid contacts are not simulated; it reports trigger contacts");
}

void Collider2D::OnEnable() {
    GetWorld().Service<PhysicsWorld>().Register(*this);
}

void Collider2D::OnDisable() {
    if (physics_) physics_->Unregister(*this);
}

void Collider2D::OnDestroy() {
    if (physics_) physics_->Unregister(*this);
}

}  // namespace engine
