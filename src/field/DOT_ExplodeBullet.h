// The damage part of an exploding shot: every hit, harmful or not, leaves an explosion object that does the area damage.
#pragma once

#include "field/DOT_Bullet.h"

class DOT_ExplodeBullet : public DOT_Bullet {
    ENGINE_COMPONENT(DOT_ExplodeBullet)

    // Taken from the pool at this part's position at each hit (typically a one-time attack with its own damage part).
    engine::Ref<engine::GameObject> Explode;

    void hitOrder(engine::GameObject& hitObj, engine::Vector3 hitPosition) override;
    void hitOrder_None(engine::GameObject& hitObj, engine::Vector3 hitPosition) override;

    void Reflect(engine::FieldVisitor& v) override;

private:
    void explode();
};
