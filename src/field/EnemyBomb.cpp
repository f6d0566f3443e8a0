/*
 * Asks for the ExplodeColor object at the bomb's position before giving the bomb up; without a
 * shot manager the bomb still goes.
 */
#include "field/EnemyBomb.h"

#include "field/FieldContext.h"
#include "game/GameManager.h"

void EnemyBomb::Kill() {
    FieldContext::Shake(HitShakeLevel);
    if (GameManager* shots = FieldContext::Shots()) shots->OrderColorAction(ExplodeColor, GetTransform().Position());
    abandonEnemy();
}

void EnemyBomb::Reflect(engine::FieldVisitor& v) {
    BaseEnemy::Reflect(v);
    ENGINE_FIELD(v, ExplodeColor);
}
