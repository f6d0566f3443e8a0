// A life-time limit for shots: once more than LifeTime seconds of game time have passed, the shot removes itself that frame.
#pragma once

#include "field/BaseAbility.h"

class BaseBullet;

class BaseLifeTime : public BaseAbility {
    ENGINE_COMPONENT(BaseLifeTime)

    // Seconds of game time.
    float LifeTime = 0;
    float currentLifeTime = 0;
    // The life time has run out.
    bool lifeFlag = false;
    // The shot on the same object, found by init; none for other owners.
    engine::Ref<BaseBullet> m_Bullet;

    void init() override;
    void reset() override;
    void UpdateAbility() override;

    void Reflect(engine::FieldVisitor& v) override;
};
