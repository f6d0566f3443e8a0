/*
 * Runs a bomb that goes off by itself: enabling it starts a timed sequence that shows the core,
 * then the blast, then abandons the object. LifeSec leaves the collider on and the core hidden, so
 * reset must run before the object is used again.
 */
#include "field/AutoBomb.h"

#include "field/FieldContext.h"

void AutoBomb::init() {
    if (BombLineObj) defaultLineScale = BombLineObj->GetTransform().LocalScale();
}

void AutoBomb::reset() {
    if (HitCol) HitCol->SetEnabled(false);
    if (BombCore) BombCore->SetActive(true);
    if (BombEffect) BombEffect->SetActive(false);
}

void AutoBomb::OnEnable() {
    BaseAttack::OnEnable();
    StartSequence(LifeSec());
}

engine::Sequence AutoBomb::LifeSec() {
    co_await engine::WaitForSeconds{CoreLifeTime};
    // The collider is switched on together with the blast, so the bomb cannot hit through it
    // during CoreLifeTime.
    if (HitCol) HitCol->SetEnabled(true);
    if (BombCore) BombCore->SetActive(false);
    if (BombEffect) BombEffect->SetActive(true);
    FieldContext::Shake(HitShakeLevel);
    FieldContext::PlaySE(HitSE);
    co_await engine::WaitForSeconds{EffectLifeTime};
    abandon();
}

void AutoBomb::Reflect(engine::FieldVisitor& v) {
    FieldGameObject::Reflect(v);
    ENGINE_FIELD(v, CoreLifeTime);
    ENGINE_FIELD(v, EffectLifeTime);
    ENGINE_FIELD(v, HitSE);
    ENGINE_FIELD(v, EffectKey);
    ENGINE_FIELD(v, HitShakeLevel);
    ENGINE_FIELD(v, HitCol);
    ENGINE_FIELD(v, BombCore);
    ENGINE_FIELD(v, BombEffect);
    ENGINE_FIELD(v, BombLineObj);
    ENGINE_FIELD(v, defaultLineScale);
}
