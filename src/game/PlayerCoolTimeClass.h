// The reload state of one shot colour: base and current reload time in seconds of game time, and whether it is loaded.
#pragma once

#include <cstdint>

#include "engine/core/Reflect.h"

class PlayerCoolTimeClass {
public:
    PlayerCoolTimeClass() = default;
    PlayerCoolTimeClass(std::int32_t id, float coolTime)
        : Id(id), CoolTime(coolTime), CurrentCoolTime(0), PracticalCoolTime(coolTime), Active(true) {}

    void SetBulletCount(std::int32_t count) { BulletCount = CurrentBulletCount = count; }

    // 1 red, 2 green, 3 blue.
    std::int32_t Id = 0;
    // Base reload, seconds.
    float CoolTime = 0;
    // Seconds reloaded so far.
    float CurrentCoolTime = 0;
    // Length of the reload under way: the base reload times the penalty of the shot that started it.
    float PracticalCoolTime = 0;
    // Loaded and ready to fire.
    bool Active = true;
    std::int32_t BulletCount = 0;
    std::int32_t CurrentBulletCount = 0;

    void Reflect(engine::FieldVisitor& v) {
        ENGINE_FIELD(v, Id);
        ENGINE_FIELD(v, CoolTime);
        ENGINE_FIELD(v, CurrentCoolTime);
        ENGINE_FIELD(v, PracticalCoolTime);
        ENGINE_FIELD(v, Active);
        ENGINE_FIELD(v, BulletCount);
        ENGINE_FIELD(v, CurrentBulletCount);
    }
};
