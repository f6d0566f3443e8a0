#include "field/DamageOnTouch.h"

#include <algorithm>

#include "core/OstraMaker2D.h"
#include "engine/core/Time.h"
#include "field/FieldContext.h"

namespace {

// The serial buffers of hit-list entries that have gone, shared by every part: a hit writes its
// target's serial into one. Each part brings kUsualTargets of them when it is first enabled and
// takes as many away when it is destroyed, and gives its entries' buffers back when its object
// goes inactive; so hits allocate nothing while no more entries stand at once than ever did.
constexpr std::size_t kUsualTargets = 8;
std::vector<std::string>& SpareSerials() {
    static std::vector<std::string> spares;
    return spares;
}

}  // namespace

void DamageOnTouch::OnEnable() {
    // Room for the usual targets at once (a part that passes through may cross a crowded field),
    // taken when the object is made rather than at its first hits.
    if (hitList.capacity() == 0) {
        hitList.reserve(_HitType == HitTypes::One ? kUsualTargets : 64);
        std::vector<std::string>& spares = SpareSerials();
        for (std::size_t i = 0; i < kUsualTargets; ++i)
            spares.emplace_back().reserve(Ostra::Utility::OstraMaker2D::LongestSerial);
    }
    if (!initFlag) init();
    wakeUp();
    reset();
}

void DamageOnTouch::OnDisable() {
    // The object goes inactive (the component itself is still enabled): nothing reaches the part
    // until its next enable, which clears the list.
    if (Enabled()) releaseHits();
}

void DamageOnTouch::OnDestroy() {
    if (hitList.capacity() == 0) return;  // never enabled, so it brought no buffers
    std::vector<std::string>& spares = SpareSerials();
    spares.resize(spares.size() - std::min(spares.size(), kUsualTargets));
}

void DamageOnTouch::releaseHits() {
    std::vector<std::string>& spares = SpareSerials();
    for (HitClass& hit : hitList) spares.push_back(std::move(hit.serial));
    hitList.clear();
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
    for (std::size_t i = 0; i < hitList.size();) {
        hitList[i].hitFrame += dt;
        if (hitFrameInterval <= hitList[i].hitFrame) {
            SpareSerials().push_back(std::move(hitList[i].serial));
            hitList.erase(hitList.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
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
    std::string serial;
    if (std::vector<std::string>& spares = SpareSerials(); !spares.empty()) {
        serial = std::move(spares.back());
        spares.pop_back();
    }
    serial = targetSerial;
    hitList.emplace_back(engine::Ref<engine::GameObject>(obj), 0.0f, std::move(serial));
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
