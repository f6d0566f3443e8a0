/*
 * Ties registration with the PhysicsWorld to the component's enabling, disabling and destruction.
 * The physics_ pointer starts out null, so the code tests it before each use.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider2D::~Collider2D() = default;

Vector2 Collider2D::WorldCenter() const { return GetTransform().TransformPoint(Vector3(offset_)).XY(); }

bool Collider2D::IsTouching(const Collider2D& other) const {
    return physics_ && physics_->IsTouching(*this, other);
}

void Collider2D::Reflect(FieldVisitor& v) {
    Visit(v, "offset", offset_);
    Visit(v, "isTrigger", isTrigger_);
}

void Collider2D::Awake() {
    // Only a warning: the flag keeps its value, and OnEnable registers the collider either way.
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

// Covers a collider that still has its physics world when it is destroyed.
void Collider2D::OnDestroy() {
    if (physics_) physics_->Unregister(*this);
}

}  // namespace engine
