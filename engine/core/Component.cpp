/*
 * Forwards a component's name and tag queries to its object, turns a change of the enabled flag
 * into an OnEnable or OnDisable call through the world, and copies a component's data part for
 * Clone.
 */
#include "engine/core/Component.h"

#include "engine/core/FieldCopy.h"
#include "engine/core/GameObject.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::Name() const { return gameObject_->Name(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

bool Component::IsActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject_ || gameObject_->IsTemplate() || !gameObject_->ActiveInHierarchy()) return;
    World& world = gameObject_->GetWorld();
    // The flag is already stored by now; during a scene load no hook runs from here.
    if (world.IsLoadingScene()) return;
    if (enabled) world.CallEnable(*this);
    else world.CallDisable(*this);
}

void Component::CopyInto(const Component& from, Component& to) {
    to.enabled_ = from.enabled_;
    // Reflect only reads the source here; it is not const because loading writes through it.
    CopyFields(const_cast<Component&>(from), to);
}

}  // namespace engine
