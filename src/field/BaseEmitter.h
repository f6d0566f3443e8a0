// A periodic emitter on a field object: fires at once when reset, then every ShotInterval seconds, one template at each emit point.
#pragma once

#include <vector>

#include "audio/SoundEnum.h"
#include "effects/EffectKeys.h"
#include "engine/sequence/Sequence.h"
#include "field/BaseAbility.h"

// The loop belongs to this component, so returning the owner to the pool stops it and the next
// reset starts it afresh.
class BaseEmitter : public BaseAbility {
    ENGINE_COMPONENT(BaseEmitter)

    // Seconds of game time between two shots.
    float ShotInterval = 1.0f;
    SoundEnum EmitSE = SoundEnum::None;
    EffectKeys EmitEffectKey = EffectKeys::None;
    engine::Ref<engine::GameObject> EmitObj;
    // Child points of the emitter; one object per point and shot, in array order.
    std::vector<engine::Ref<engine::Transform>> EmitPosArray;

    void reset() override;
    void shot();

    void Reflect(engine::FieldVisitor& v) override;

protected:
    virtual engine::Sequence EmitSec();
};
