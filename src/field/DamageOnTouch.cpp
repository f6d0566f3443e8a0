#include "field/DamageOnTouch.h"

#include "engine/core/Time.h"
#include "field/FieldContext.h"

void DamageOnTouch::OnEnable() {
    // Room for the usual targets at once, taken when the object is made rather than at its first hit.
    if (hitList.capacity() == 0) hitList.reserve(8);
    if (!initFlag) init();
    wakeUp();
    reset();
}

void DamageOnTouch::reset() {
    hitList.clear();
    ChangeComplate = false;
    Damage = DefaultDamage;
}

void DamageOnTouch::Update() {
    if (_HitType == HitTypes::Multi) updatePierce();
}

void DamageOnTouch::updatePierce() {
    const float dt = engine::Time::DeltaTime();
    for (std::size_t i = 0; i < hitList.size();) {
        hitList[i].hitFrame += dt;
        if (hitFrameInterval <= hitList[i].hitFrame) hitList.erase(hitList.begin() + static_cast<std::ptrdiff_t>(i));
        else ++i;
    }
}

void DamageOnTouch::hitOrder(engine::GameObject&, engine::Vector3) {
    FieldContext::PlaySE(HitSE);
    FieldContext::QueueEffect(EffectKey, GetTransform().Position());
}

void DamageOnTouch::hitOrder_None(engine::GameObject&, engine::Vector3) {}

void DamageOnTouch::hitOrder_Change(BaseEnemy&, engine::GameObject&, engine::Vector3) {}

bool DamageOnTouch::searchIgnore(const std::string& targetSerial) const {
    for (const HitClass& hit : hitList)
        if (hit.serial == targetSerial) return false;
    return true;
}

void DamageOnTouch::setHitObj(const std::string& targetSerial, engine::GameObject& obj) {
    hitList.emplace_back(engine::Ref<engine::GameObject>(obj), 0.0f, targetSerial);
}

void DamageOnTouch::Reflect(engine::FieldVisitor& v) {
    FieldGameObject::Reflect(v);
    ENGINE_FIELD(v, DefaultDamage);
    ENGINE_FIELD(v, Damage);
    ENGINE_FIELD(v, hitList);
    ENGINE_FIELD(v, hitFrameInterval);
    ENGINE_FIELD(v, noneHitClass);
    ENGINE_FIELD(v, HitSE);
    ENGINE_FIELD(v, EffectKey);
    ENGINE_FIELD(v, _HitType);
    ENGINE_FIELD(v, _Colors);
    ENGINE_FIELD(v, MixingColorFlag);
    ENGINE_FIELD(v, ChangeComplate);
}
