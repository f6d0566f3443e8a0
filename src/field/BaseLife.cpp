/*
 * A reset starts a sequence that waits, plays the sound, queues the effect at the object's current
 * position and only then releases the object.
 */
#include "field/BaseLife.h"

#include "core/ObjectPool.h"
#include "field/FieldContext.h"

void BaseLife::reset() { StartSequence(LifeSec()); }

engine::Sequence BaseLife::LifeSec() {
    co_await engine::WaitForSeconds{LifeTime};
    FieldContext::PlaySE(HitSE);
    FieldContext::QueueEffect(EffectKey, GetTransform().Position());
    ObjectPool::instance().ReleaseGameObject(GetGameObject());
}

void BaseLife::Reflect(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, LifeTime);
    ENGINE_FIELD(v, HitSE);
    ENGINE_FIELD(v, EffectKey);
}
