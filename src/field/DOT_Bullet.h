// The damage part of a shot: removes its shot on the hits that end it and hands colour changes to the shot manager.
#pragma once

#include "field/DamageOnTouch.h"

class BaseBullet;

class DOT_Bullet : public DamageOnTouch {
    ENGINE_COMPONENT(DOT_Bullet)

    // The shot this part belongs to.
    engine::Ref<BaseBullet> parent;
    // Shown when the shot meets an enemy it cannot hurt.
    EffectKeys BadEffectKey = EffectKeys::None;

    // The enemy's own hit and kill presentation covers sound and effect; only a light shake here.
    void hitOrder(engine::GameObject& hitObj, engine::Vector3 hitPosition) override;
    void hitOrder_None(engine::GameObject& hitObj, engine::Vector3 hitPosition) override;
    // A shot changes at most one enemy and is removed whatever its hit mode.
    void hitOrder_Change(BaseEnemy& enemy, engine::GameObject& hitObj, engine::Vector3 hitPosition) override;

    void Reflect(engine::FieldVisitor& v) override;

protected:
    // Removes the shot when its hit mode is One.
    void removeIfOne();
    void removeShot();
};
