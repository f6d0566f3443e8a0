// One target a damage part has hit: the target's object, the seconds since the hit and the target's serial at the time.
#pragma once

#include <string>
#include <utility>

#include "engine/core/GameObject.h"

class HitClass {
public:
    HitClass() = default;
    HitClass(engine::Ref<engine::GameObject> tmpObj, float frame, std::string tmpserial)
        : Obj(tmpObj), hitFrame(frame), serial(std::move(tmpserial)) {}

    engine::Ref<engine::GameObject> Obj;
    // Seconds of game time since the hit was registered (counted only for Multi shots).
    float hitFrame = 0;
    std::string serial;

    void Reflect(engine::FieldVisitor& v) {
        ENGINE_FIELD(v, Obj);
        ENGINE_FIELD(v, hitFrame);
        ENGINE_FIELD(v, serial);
    }
};
