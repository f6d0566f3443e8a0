// A one-shot attack (an explosion): shakes, sounds and shows its effect on appearing, lets its damage part act for LifeTime seconds, then goes back to the pool.
#pragma once

#include <cstdint>

#include "audio/SoundEnum.h"
#include "effects/EffectKeys.h"
#include "engine/sequence/Sequence.h"
#include "field/BaseAttack.h"

// Leaves without abandon, like BaseLife: never give it to an enemy.
class OneTimeAttack : public BaseAttack {
    ENGINE_COMPONENT(OneTimeAttack)

    // Seconds of game time.
    float LifeTime = 1.0f;
    SoundEnum HitSE = SoundEnum::None;
    EffectKeys EffectKey = EffectKeys::None;
    // Camera shake level; 0 is none.
    std::int32_t HitShakeLevel = 0;

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    virtual engine::Sequence LifeSec();
};
