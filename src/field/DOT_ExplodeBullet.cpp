/*
 * Replaces the plain shot's reactions to harmful and harmless hits with an explosion, spawned
 * before the shot may be removed. The colour change is inherited as it is, so it leaves no
 * explosion.
 */
#include "field/DOT_ExplodeBullet.h"

#include "engine/core/Log.h"
#include "field/FieldContext.h"

void DOT_ExplodeBullet::hitOrder(engine::GameObject&, engine::Vector3) {
    explode();
    removeIfOne();
}

void DOT_ExplodeBullet::hitOrder_None(engine::GameObject&, engine::Vector3) {
    FieldContext::PlaySE(HitSE);
    explode();
    removeIfOne();
}

void DOT_ExplodeBullet::explode() {
    if (Explode) FieldContext::Spawn(*Explode, GetTransform().Position());
    else engine::Log::Error("爆発のテンプレートがありません: " + Name());
}

void DOT_ExplodeBullet::Reflect(engine::FieldVisitor& v) {
    DOT_Bullet::Reflect(v);
    ENGINE_FIELD(v, Explode);
}
