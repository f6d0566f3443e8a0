// Base of the small behaviours a shot or an enemy carries (movement, timed life, life-time limit, emitter), driven by their owner.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"

// The owner calls init when it is enabled (before its wakeUp), reset after its wakeUp and
// UpdateAbility every frame, always in the order of its ability list.
class BaseAbility : public engine::Component {
    ENGINE_COMPONENT(BaseAbility)

    virtual void init() {}
    virtual void reset() {}
    virtual void UpdateAbility() {}

    // One step on every ability of an owner's list, in list order; empty slots are skipped.
    static void CallAll(const std::vector<engine::Ref<BaseAbility>>& list, void (BaseAbility::*step)()) {
        for (const engine::Ref<BaseAbility>& ability : list)
            if (ability) (ability.Get()->*step)();
    }
};
