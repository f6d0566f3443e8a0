// Base of the small behaviours a shot or an enemy carries (movement, timed life, life-time limit, emitter), driven by their owner.
#pragma once

#include "engine/core/GameObject.h"

// The owner calls init when it is enabled (before its wakeUp), reset after its wakeUp and
// UpdateAbility every frame, always in the order of its ability list.
class BaseAbility : public engine::Component {
    ENGINE_COMPONENT(BaseAbility)

    virtual void init() {}
    virtual void reset() {}
    virtual void UpdateAbility() {}
};
