#include "field/DamageOnTouch.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Time.h"
#include "field/FieldContext.h"
#include "field/FieldTransform.h"

void DamageOnTouch::OnEnable() {
    // Room for the usual targets at once, taken when the object is made rather than at its first
    // hits: one or a few for a part that stops at its first hit, a crowded field's worth for one
    // that passes through.
    if (hitList.capacity() == 0) hitList.reserve(TargetRoom());
    if (!initFlag) init();
    wakeUp();
    reset();
}

std::size_t DamageOnTouch::TargetRoom() const { return _HitType == HitTypes::One ? 8 : 256; }

void DamageOnTouch::OnDisable() {
    // The object goes inactive (the component itself is still enabled): nothing reaches the part
    // until its next enable, which clears the list.
    if (Enabled()) releaseHits();
    FieldGameObject::OnDisable();
}

void DamageOnTouch::releaseHits() {
    hitList.clear();
    keyFilter_ = {};
    nextDrop_ = kFirstDrop;
}

void DamageOnTouch::reset() {
    releaseHits();
    ChangeComplate = false;
    Damage = DefaultDamage;
}

void DamageOnTouch::Update() {
    if (_HitType == HitTypes::Multi) updatePierce();
}

void DamageOnTouch::updatePierce() {
    const float dt = engine::Time::DeltaTime();
    const std::size_t before = hitList.size();
    for (std::size_t i = 0; i < hitList.size();) {
        hitList[i].hitFrame += dt;
        if (hitFrameInterval <= hitList[i].hitFrame) hitList.erase(hitList.begin() + static_cast<std::ptrdiff_t>(i));
        else ++i;
    }
    if (hitList.size() != before) rebuildFilter();
}

void DamageOnTouch::hitOrder(engine::GameObject&, engine::Vector3) {
    FieldContext::PlaySE(HitSE);
    FieldContext::QueueEffect(EffectKey, FieldTransform::Position(GetTransform()));
}

void DamageOnTouch::hitOrder_None(engine::GameObject&, engine::Vector3) {}

void DamageOnTouch::hitOrder_Change(BaseEnemy&, engine::GameObject&, engine::Vector3) {}

void DamageOnTouch::dropMovedOnHits() {
    const auto standing = [](const HitClass& hit) {
        // An entry made from its target knows it; one made from a serial alone looks it up.
        if (hit.serialKey != HitClass::kNoKey) return !hit.TargetLeft();
        const engine::GameObject* target = hit.Obj.Get();
        if (!target) return false;
        for (const auto& c : target->Components())
            if (const auto* field = dynamic_cast<const FieldGameObject*>(c.get()); field && field->serial == hit.serial)
                return true;
        return false;
    };
    std::size_t kept = 0;
    for (std::size_t i = 0; i < hitList.size(); ++i)
        if (standing(hitList[i]) && kept++ != i) hitList[kept - 1] = hitList[i];
    hitList.erase(hitList.begin() + static_cast<std::ptrdiff_t>(kept), hitList.end());
    rebuildFilter();
}

void DamageOnTouch::rebuildFilter() {
    keyFilter_ = {};
    for (const HitClass& hit : hitList) filterAdd(hit.serialKey);
}

bool DamageOnTouch::searchIgnore(const FieldGameObject& target) const {
    // The key names the same object and use as the serial, without comparing strings. Almost every
    // look finds none, and the filter tells most of them so; the rest walk the list four at a step.
    const std::uint64_t key = target.serialKey;
    if (!filterHolds(key)) return true;
    const HitClass* hit = hitList.data();
    const HitClass* const end = hit + hitList.size();
    for (; end - hit >= 4; hit += 4)
        if ((hit[0].serialKey == key) | (hit[1].serialKey == key) | (hit[2].serialKey == key) |
            (hit[3].serialKey == key))
            return false;
    for (; hit != end; ++hit)
        if (hit->serialKey == key) return false;
    return true;
}

void DamageOnTouch::setHitObj(FieldGameObject& target) {
    addHit(target.GetGameObject(), target.serial, target.serialKey, &target);
}

bool DamageOnTouch::searchIgnore(std::string_view targetSerial) const {
    for (const HitClass& hit : hitList)
        if (hit.serial == targetSerial) return false;
    return true;
}

void DamageOnTouch::setHitObj(std::string_view targetSerial, engine::GameObject& obj) {
    addHit(obj, targetSerial, HitClass::kNoKey, nullptr);
}

void DamageOnTouch::addHit(engine::GameObject& obj, std::string_view targetSerial, std::uint64_t key, FieldGameObject* target) {
    // Also each time the list has doubled since the last look, so a part passing through a crowded
    // field keeps about twice the targets still standing rather than filling its whole room.
    if (hitList.size() == hitList.capacity() || hitList.size() >= nextDrop_) {
        dropMovedOnHits();
        nextDrop_ = std::max(kFirstDrop, 2 * hitList.size());
    }
    // Written in place: an entry is a few handles and the serial's bytes.
    HitClass& hit = hitList.emplace_back();
    hit.Obj = &obj;
    hit.serial.Assign(targetSerial);
    hit.target = target;
    hit.serialKey = key;
    filterAdd(key);
}

void DamageOnTouch::Reflect(engine::FieldVisitor& v) {
    FieldGameObject::Reflect(v);
    ENGINE_FIELD(v, DefaultDamage);
    ENGINE_FIELD(v, Damage);
    ENGINE_FIELD(v, hitList);
    rebuildFilter();
    ENGINE_FIELD(v, hitFrameInterval);
    ENGINE_FIELD(v, noneHitClass);
    ENGINE_FIELD(v, HitSE);
    ENGINE_FIELD(v, EffectKey);
    ENGINE_FIELD(v, _HitType);
    ENGINE_FIELD(v, _Colors);
    ENGINE_FIELD(v, MixingColorFlag);
    ENGINE_FIELD(v, ChangeComplate);
}
