// A timed life for non-enemy field objects: after LifeTime seconds of game time it plays its sound and effect and goes back to the pool.
#pragma once

#include "audio/SoundEnum.h"
#include "effects/EffectKeys.h"
#include "engine/sequence/Sequence.h"
#include "field/BaseAbility.h"

// Leaves without abandon: neither `live` nor an enemy count changes, so templates give it only to
// objects that are not enemies.
class BaseLife : public BaseAbility {
    ENGINE_COMPONENT(BaseLife)

    // Seconds of game time.
    float LifeTime = 0;
    SoundEnum HitSE = SoundEnum::None;
    EffectKeys EffectKey = EffectKeys::None;

    void reset() override;

    void Reflect(engine::FieldVisitor& v) override;

protected:
    virtual engine::Sequence LifeSec();
};
