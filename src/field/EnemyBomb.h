// The bomb enemy: when killed it releases the object of its explosion colour (a mixed shot, a coloured enemy) instead of a kill burst.
#pragma once

#include "field/BaseEnemy.h"

class EnemyBomb : public BaseEnemy {
    ENGINE_COMPONENT(EnemyBomb)

    BulletColors ExplodeColor = BulletColors::Purple;

    void Kill() override;

    void Reflect(engine::FieldVisitor& v) override;
};
