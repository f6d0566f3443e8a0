// One target a damage part has hit: the target's object, the seconds since the hit and the target's serial at the time.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "field/FieldGameObject.h"

class HitClass {
public:
    HitClass() = default;
    // Kept by entries made from a serial alone: no target's key matches it.
    static constexpr std::uint64_t kNoKey = ~std::uint64_t{0};

    HitClass(engine::Ref<engine::GameObject> tmpObj, float frame, std::string tmpserial)
        : Obj(tmpObj), hitFrame(frame), serial(std::move(tmpserial)) {}

    engine::Ref<engine::GameObject> Obj;
    // Seconds of game time since the hit was registered (counted only for Multi shots).
    float hitFrame = 0;
    std::string serial;
    // The target and its FieldGameObject::serialKey at the time (not saved: a reused part starts
    // with an empty list).
    engine::Ref<FieldGameObject> target;
    std::uint64_t serialKey = kNoKey;

    // The target has left the field since the hit (gone, inactive, or back as a new use): no later
    // contact can match this entry.
    bool TargetLeft() const {
        const FieldGameObject* t = target.Get();
        return !t || t->serialKey != serialKey || !t->GetGameObject().ActiveInHierarchy();
    }

    void Reflect(engine::FieldVisitor& v) {
        ENGINE_FIELD(v, Obj);
        ENGINE_FIELD(v, hitFrame);
        ENGINE_FIELD(v, serial);
    }
};
