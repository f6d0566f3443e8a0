/*
 * Adds up frame time and, past the limit, raises the shot's OtherDeathFlag once; lifeFlag then
 * stops the count until reset.
 */
#include "field/BaseLifeTime.h"

#include "engine/core/World.h"
#include "field/BaseBullet.h"

void BaseLifeTime::init() { m_Bullet = GetComponent<BaseBullet>(); }

void BaseLifeTime::reset() {
    lifeFlag = false;
    currentLifeTime = 0;
}

void BaseLifeTime::UpdateAbility() {
    if (lifeFlag) return;
    currentLifeTime += GetWorld().GetTime().deltaTime;
    // Strictly greater: with LifeTime 1 and frames of 0.5, the third frame expires, not the
    // second.
    if (currentLifeTime > LifeTime) {
        lifeFlag = true;
        if (m_Bullet) m_Bullet->OtherDeathFlag = true;
    }
}

void BaseLifeTime::Reflect(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, LifeTime);
    ENGINE_FIELD(v, currentLifeTime);
    ENGINE_FIELD(v, lifeFlag);
    ENGINE_FIELD(v, m_Bullet);
}
