/*
 * Turns each contact outcome into feedback and, where due, the end of the shot. Harmful and
 * harmless hits both finish in removeIfOne, so Pierce and Multi shots fly on, while a colour
 * change goes straight to removeShot. The removal itself is left to the parent shot; without a
 * parent nothing is removed.
 */
#include "field/DOT_Bullet.h"

#include "field/BaseBullet.h"
#include "field/BaseEnemy.h"
#include "field/FieldContext.h"
#include "field/FieldTransform.h"
#include "game/GameManager.h"

void DOT_Bullet::hitOrder(engine::GameObject&, engine::Vector3) {
    // Sparks in the shot's colour where it struck; the enemy flashes and plays its own sounds.
    FieldContext::QueueEffect(EffectKey, FieldTransform::Position(GetTransform()));
    removeIfOne();
    FieldContext::Shake(1);
}

void DOT_Bullet::hitOrder_None(engine::GameObject&, engine::Vector3) {
    FieldContext::PlaySE(HitSE);
    FieldContext::QueueEffect(BadEffectKey, FieldTransform::Position(GetTransform()));
    removeIfOne();
}

void DOT_Bullet::hitOrder_Change(BaseEnemy& enemy, engine::GameObject&, engine::Vector3 hitPosition) {
    // Set even when no colour or shot manager is there to carry out the change; reset clears it at
    // the next enable.
    ChangeComplate = true;
    FieldContext::PlaySE(HitSE);
    if (!_Colors.empty()) {
        const engine::Vector3 position = FieldContext::IsPuzzle() ? FieldTransform::Position(enemy.GetTransform()) : hitPosition;
        if (GameManager* shots = FieldContext::Shots()) shots->OrderChangeColor(_Colors[0], enemy, position);
    }
    removeShot();
}

void DOT_Bullet::removeIfOne() {
    if (_HitType == HitTypes::One) removeShot();
}

void DOT_Bullet::removeShot() {
    if (parent) parent->abandonBullet();
}

void DOT_Bullet::Reflect(engine::FieldVisitor& v) {
    DamageOnTouch::Reflect(v);
    ENGINE_FIELD(v, parent);
    ENGINE_FIELD(v, BadEffectKey);
}
