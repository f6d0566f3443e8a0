/*
 * Plays an attack's entry effects, waits LifeTime seconds and releases the object to the pool; the
 * sequence starts from OnEnable, so an object that is enabled again runs the whole of it afresh.
 */
#include "field/OneTimeAttack.h"

#include "core/ObjectPool.h"
#include "field/FieldContext.h"

void OneTimeAttack::OnEnable() {
    BaseAttack::OnEnable();
    StartSequence(LifeSec());
}

engine::Sequence OneTimeAttack::LifeSec() {
    FieldContext::Shake(HitShakeLevel);
    FieldContext::PlaySE(HitSE);
    FieldContext::QueueEffect(EffectKey, GetTransform().Position());
    co_await engine::WaitForSeconds{LifeTime};
    ObjectPool::instance().ReleaseGameObject(GetGameObject());
}

void OneTimeAttack::Reflect(engine::FieldVisitor& v) {
    FieldGameObject::Reflect(v);
    ENGINE_FIELD(v, LifeTime);
    ENGINE_FIELD(v, HitSE);
    ENGINE_FIELD(v, EffectKey);
    ENGINE_FIELD(v, HitShakeLevel);
}
