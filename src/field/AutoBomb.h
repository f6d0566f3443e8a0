// A timed bomb: shows its core for CoreLifeTime seconds, then explodes (damaging collider on, shake, sound) for EffectLifeTime seconds and goes back to the pool.
#pragma once

#include <cstdint>

#include "audio/SoundEnum.h"
#include "effects/EffectKeys.h"
#include "engine/physics/Collider2D.h"
#include "engine/sequence/Sequence.h"
#include "field/BaseAttack.h"

// The damage itself comes from a damage part on the bomb's object, which enemies find through
// the parent of HitCol's object.
class AutoBomb : public BaseAttack {
    ENGINE_COMPONENT(AutoBomb)

    // Seconds of game time.
    float CoreLifeTime = 0;
    float EffectLifeTime = 0;
    SoundEnum HitSE = SoundEnum::None;
    // Held for the template; the explosion shows BombEffect instead.
    EffectKeys EffectKey = EffectKeys::None;
    std::int32_t HitShakeLevel = 0;
    // Enabled only while the explosion lasts.
    engine::Ref<engine::Collider2D> HitCol;
    engine::Ref<engine::GameObject> BombCore;
    engine::Ref<engine::GameObject> BombEffect;
    engine::Ref<engine::GameObject> BombLineObj;
    // The fuse line's local scale as the template has it, captured by init.
    engine::Vector3 defaultLineScale{1, 1, 1};

    void init() override;
    void reset() override;

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    virtual engine::Sequence LifeSec();
};
