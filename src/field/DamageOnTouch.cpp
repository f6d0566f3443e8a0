#include "field/DamageOnTouch.h"

#include <algorithm>
#include <cstdint>

#include "core/OstraMaker2D.h"
#include "engine/core/Time.h"
#include "field/FieldContext.h"

namespace {

// The serial buffers of hit-list entries that have gone, shared by every part: a hit writes its
// target's serial into one. Each part brings as many as its list has room for when it is first
// enabled and takes as many away when it is destroyed, and gives its entries' buffers back when
// its object goes inactive; so hits allocate nothing while no list outgrows its room.
std::vector<std::string>& SpareSerials() {
    static std::vector<std::string> spares;
    return spares;
}

// The buffers brought or made, spare or held by a list; the spares keep room for them all, so
// that handing one back never grows them.
std::size_t gSerialBuffers = 0;
void AddSerialBuffers(std::size_t count) {
    gSerialBuffers += count;
    std::vector<std::string>& spares = SpareSerials();
    if (spares.capacity() < gSerialBuffers) spares.reserve(std::max(gSerialBuffers, 2 * spares.capacity()));
}

}  // namespace

void DamageOnTouch::OnEnable() {
    // Room for the usual targets at once, taken when the object is made rather than at its first
    // hits: one or a few for a part that stops at its first hit, a crowded field's worth for one
    // that passes through.
    if (hitList.capacity() == 0) {
        hitList.reserve(TargetRoom());
        AddSerialBuffers(TargetRoom());
        std::vector<std::string>& spares = SpareSerials();
        for (std::size_t i = 0; i < TargetRoom(); ++i)
            spares.emplace_back().reserve(Ostra::Utility::OstraMaker2D::LongestSerial);
    }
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

void DamageOnTouch::OnDestroy() {
    FieldGameObject::OnDestroy();
    if (hitList.capacity() == 0) return;  // never enabled, so it brought no buffers
    std::vector<std::string>& spares = SpareSerials();
    const std::size_t taken = std::min(spares.size(), TargetRoom());
    spares.resize(spares.size() - taken);
    gSerialBuffers -= std::min(gSerialBuffers, taken);
}

void DamageOnTouch::releaseHits() {
    std::vector<std::string>& spares = SpareSerials();
    for (HitClass& hit : hitList) spares.push_back(std::move(hit.serial));
    hitList.clear();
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
    std::vector<std::string>& spares = SpareSerials();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < hitList.size(); ++i) {
        if (!standing(hitList[i])) spares.push_back(std::move(hitList[i].serial));
        else if (kept++ != i) hitList[kept - 1] = std::move(hitList[i]);
    }
    hitList.erase(hitList.begin() + static_cast<std::ptrdiff_t>(kept), hitList.end());
}

bool DamageOnTouch::searchIgnore(const FieldGameObject& target) const {
    // The key names the same object and use as the serial, without comparing strings. A piercing
    // part's list holds dozens of entries and almost every look finds none: four at a step.
    const std::uint64_t key = target.serialKey;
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
    setHitObj(target.serial, target.GetGameObject());
    HitClass& hit = hitList.back();
    hit.target = &target;
    hit.serialKey = target.serialKey;
}

bool DamageOnTouch::searchIgnore(const std::string& targetSerial) const {
    for (const HitClass& hit : hitList)
        if (hit.serial == targetSerial) return false;
    return true;
}

void DamageOnTouch::setHitObj(const std::string& targetSerial, engine::GameObject& obj) {
    // Also each time the list has doubled since the last look, so a part passing through a crowded
    // field keeps about twice the targets still standing rather than filling its whole room.
    if (hitList.size() == hitList.capacity() || hitList.size() >= nextDrop_) {
        dropMovedOnHits();
        nextDrop_ = std::max(kFirstDrop, 2 * hitList.size());
    }
    std::string serial;
    if (std::vector<std::string>& spares = SpareSerials(); !spares.empty()) {
        serial = std::move(spares.back());
        spares.pop_back();
    } else {
        AddSerialBuffers(1);  // more entries stand than ever did: this hit makes a buffer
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
