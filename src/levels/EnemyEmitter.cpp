/*
 * Draws a template and a point independently from the object's own lists and spawns the one at the
 * other. If either handle is empty, nothing spawns and nothing is logged.
 */
#include "levels/EnemyEmitter.h"

#include "core/ListExtension.h"
#include "field/FieldContext.h"

void EnemyEmitter::RandomEmit() {
    const engine::Ref<engine::GameObject> enemy = ListExtension::GetAtRandom(EnemyList);
    const engine::Ref<engine::Transform> point = ListExtension::GetAtRandom(EmitPointList);
    if (enemy && point) FieldContext::Spawn(*enemy, point->Position());
}

void EnemyEmitter::Reflect(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, EnemyList);
    ENGINE_FIELD(v, EmitPointList);
    ENGINE_FIELD(v, EmitInterval);
}
